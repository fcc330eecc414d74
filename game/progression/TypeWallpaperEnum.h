#pragma once
#include <cstdint>

namespace Common::GameLogic::WallpaperSystem {

// The nine wallpapers; stored in the save file, so the values are fixed.
enum class TypeWallpaperEnum : int32_t {
    Wallpaper1 = 0, Wallpaper2, Wallpaper3, Wallpaper4, Wallpaper5, Wallpaper6, Wallpaper7, Wallpaper8, Wallpaper9,
};

inline constexpr int32_t TypeWallpaperCount = 9;

}  // namespace Common::GameLogic::WallpaperSystem
