/*
 * Decides which wallpapers the player may use and records new unlocks. The table supplies the
 * conditions and DataManager holds the unlocked state, so nothing is kept here and each call reads
 * the current state.
 */
#include "game/progression/WallpaperUnlocks.h"

#include "game/data/DataManager.h"

namespace Common::GameLogic::WallpaperSystem {

using BaseLogic::Managers::DataSystem::DataManager;

bool WallpaperUnlocks::IsAvailable(const WallpaperData& wallpaper) {
    return !wallpaper.IsBlock() || DataManager::Instance().CheckUnlockWallpaper(wallpaper.TypeWallpaper());
}

// The pointers refer to the config's own records, so the result must not outlive the config.
std::vector<const WallpaperData*> WallpaperUnlocks::Locked(const WallpaperConfig& config) {
    std::vector<const WallpaperData*> locked;
    for (const WallpaperData& wallpaper : config.WallpaperData())
        if (!IsAvailable(wallpaper)) locked.push_back(&wallpaper);
    return locked;
}

std::vector<TypeWallpaperEnum> WallpaperUnlocks::UnlockByScore(const WallpaperConfig& config) {
    DataManager& data = DataManager::Instance();
    std::vector<TypeWallpaperEnum> unlocked;
    for (const WallpaperData& wallpaper : config.WallpaperData()) {
        // The limit is inclusive: a NeedScore of 100 unlocks at a score of exactly 100.
        if (!wallpaper.IsBlock() || !wallpaper.BlockRate() || wallpaper.NeedScore() > data.Score()) continue;
        // Skipping those already unlocked keeps the returned list to new ones.
        if (data.CheckUnlockWallpaper(wallpaper.TypeWallpaper())) continue;
        data.UnlockWallpaper(wallpaper.TypeWallpaper());
        unlocked.push_back(wallpaper.TypeWallpaper());
    }
    return unlocked;
}

bool WallpaperUnlocks::UnlockByAchievement(const WallpaperData& wallpaper, const std::function<bool(AchievementNames)>& isEarned) {
    if (!wallpaper.IsBlock() || !wallpaper.BlockAchievement() || IsAvailable(wallpaper)) return false;
    // An empty `isEarned` counts as not earned; calling it would throw.
    if (!isEarned || !isEarned(wallpaper.UnlockAchievement())) return false;
    DataManager::Instance().UnlockWallpaper(wallpaper.TypeWallpaper());
    return true;
}

}  // namespace Common::GameLogic::WallpaperSystem
