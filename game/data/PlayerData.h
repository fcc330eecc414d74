#pragma once
#include <cstdint>
#include <vector>

#include "game/data/ArcadeSaveData.h"
#include "game/data/SaveAvatarData.h"
#include "game/data/SaveBattleModeData.h"
#include "game/data/SaveDailyQuestData.h"
#include "game/modes/classic/FidgetTypeEnum.h"
#include "game/progression/TypeWallpaperEnum.h"
#include "game/services/AchievementNames.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The player's progress. Field order is the key order of the save file.
struct PlayerData {
    bool adsDisabled = false;
    bool convertScoreToMoney = true;  // one-time conversion at load: Money = Score
    int64_t Money = 0;
    int32_t IdLastLevel = 0;
    int32_t IdLastLevelSecond = 0;
    int64_t Score = 0;
    bool TutorCompleted = false;
    std::vector<int32_t> UnlockFreeLevels;
    std::vector<AchievementNames> GetAchievement;
    std::vector<GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum> HelperAchievementUseFidget;
    int32_t HelperAchievementCompleteLevel = -1;  // baseline of the NewLevel statistic; -1: not taken yet
    std::vector<GameLogic::WallpaperSystem::TypeWallpaperEnum> UnlockWallpapers;
    GameLogic::WallpaperSystem::TypeWallpaperEnum CurrentWallpaper = GameLogic::WallpaperSystem::TypeWallpaperEnum::Wallpaper1;
    ArcadeSaveData ArcadeSave;
    SaveBattleModeData BattleModeData;
    DataSystem::SaveDailyQuestData DailyQuestData;
    SaveAvatarData AvatarData;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
