/*
 * Turns the wallpaper stored in the player's data into a clip name and hands both to the game
 * manager as the background sound.
 */
#include "game/progression/WallpaperMusic.h"

#include "game/core/GameManager.h"
#include "game/data/DataManager.h"

namespace Common::GameLogic::WallpaperSystem {

std::string WallpaperMusic::ClipName(TypeWallpaperEnum type) {
    // The enum counts from 0 and the clips from 1: value 0 gives "music_wallpaper1".
    return "music_wallpaper" + std::to_string(static_cast<int32_t>(type) + 1);
}

void WallpaperMusic::PlayCurrent() {
    using Common::BaseLogic::Managers::DataSystem::DataManager;
    using Common::BaseLogic::Managers::MainSystem::GameManager;
    const TypeWallpaperEnum type = DataManager::Instance().PlayerData().CurrentWallpaper;
    GameManager::Instance().PlayBackgroundSound(type, ClipName(type));
}

}  // namespace Common::GameLogic::WallpaperSystem
