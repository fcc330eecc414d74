#pragma once
#include <functional>
#include <vector>

#include "game/progression/WallpaperConfig.h"

namespace Common::GameLogic::WallpaperSystem {

// The unlock rules of the wallpaper table over the player's saved unlocks (DataManager).
class WallpaperUnlocks {
public:
    // Not blocked, or unlocked by the player.
    static bool IsAvailable(const WallpaperData& wallpaper);
    // The records that are not available, in table order (what the roulette draws from).
    static std::vector<const WallpaperData*> Locked(const WallpaperConfig& config);
    // After a score gain: unlocks each blocked, score-locked wallpaper whose NeedScore is at most
    // DataManager::Score and that is not unlocked yet; returns those it unlocked (none: nothing
    // is written).
    static std::vector<TypeWallpaperEnum> UnlockByScore(const WallpaperConfig& config);
    // Unlocks `wallpaper` when it is blocked, achievement-locked, still locked and
    // `isEarned(its achievement)` says yes; true when it did.
    static bool UnlockByAchievement(const WallpaperData& wallpaper, const std::function<bool(AchievementNames)>& isEarned);
};

}  // namespace Common::GameLogic::WallpaperSystem
