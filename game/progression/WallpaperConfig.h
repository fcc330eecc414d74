#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/WallpaperData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::WallpaperSystem {

// The wallpaper table, authored as the JSON resource "config/WallpaperConfig":
//   { "_wallpaperUnlockCost": 500,
//     "_wallpaperData": [ { "_typeWallpaper": 0, "_wallpaperObject": "Bubbles",
//                           "_backGroundAudioClip": "music_wallpaper1", "_isBlock": false,
//                           "_blockAds": false, "_blockRate": false, "_needScore": 0,
//                           "_blockAchievement": false, "_achievementNames": 0 }, ... ] }
// in shop order. `_wallpaperObject` names a scene of WallpaperScenes; the icons are painted
// from it. Each type appears once, scores are not negative, the cost is above zero.
class WallpaperConfig {
public:
    static constexpr const char* ResourceName = "config/WallpaperConfig";

    WallpaperConfig() = default;
    WallpaperConfig(int32_t wallpaperUnlockCost, std::vector<WallpaperSystem::WallpaperData> wallpaperData)
        : _wallpaperUnlockCost(wallpaperUnlockCost), _wallpaperData(std::move(wallpaperData)) {}

    // Coins for one roulette unlock.
    int32_t WallpaperUnlockCost() const { return _wallpaperUnlockCost; }
    const std::vector<WallpaperSystem::WallpaperData>& WallpaperData() const { return _wallpaperData; }
    // The record of `type`, or null when the table has none.
    const WallpaperSystem::WallpaperData* Find(TypeWallpaperEnum type) const;

    // The built-in table, used when the resource is absent or malformed.
    static WallpaperConfig Default();
    // The resource, or Default() with one log line when it is absent or malformed.
    static WallpaperConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    // False with a reason when the text is not a valid table; `out` is then untouched.
    static bool Parse(const std::string& text, WallpaperConfig& out, std::string& error);

private:
    int32_t _wallpaperUnlockCost = 500;
    std::vector<WallpaperSystem::WallpaperData> _wallpaperData;
};

}  // namespace Common::GameLogic::WallpaperSystem
