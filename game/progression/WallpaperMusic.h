#pragma once
#include <string>

#include "game/progression/TypeWallpaperEnum.h"

namespace Common::GameLogic::WallpaperSystem {

// The music of the wallpaper on show. Each wallpaper's loop is the sound clip
// "music_wallpaper<N>" (N = 1..9), a music description among the content files; a wallpaper
// without one plays a built-in mood (Platform::SynthSoundService::MusicClipFor).
class WallpaperMusic {
public:
    static std::string ClipName(TypeWallpaperEnum type);
    // Asks the game manager to play the current wallpaper's loop (PlayBackgroundSound), which
    // leaves music already playing for that wallpaper untouched.
    static void PlayCurrent();
};

}  // namespace Common::GameLogic::WallpaperSystem
