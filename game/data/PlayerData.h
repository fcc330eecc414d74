#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "game/board/FidgetTypeEnum.h"
#include "game/data/ArcadeSaveData.h"
#include "game/data/SaveAvatarData.h"
#include "game/data/SaveBattleModeData.h"
#include "game/data/SaveDailyQuestData.h"
#include "game/data/SaveField.h"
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
    // A won Classic level's reward from its last press until the win screen pays it, so that a
    // run ended in between (the app killed, the battery flat) pays it on the next start.
    int64_t PendingLevelReward = 0;

    // Counters never go below their first value nor past CounterLimit; lists of things unlocked
    // hold each thing once.
    static constexpr auto SaveFields() {
        return std::make_tuple(Field("adsDisabled", &PlayerData::adsDisabled), Field("convertScoreToMoney", &PlayerData::convertScoreToMoney),
                               Field("Money", &PlayerData::Money, AtLeast(0)), Field("IdLastLevel", &PlayerData::IdLastLevel, Counter()),
                               Field("IdLastLevelSecond", &PlayerData::IdLastLevelSecond, Counter()),
                               Field("Score", &PlayerData::Score, AtLeast(0)), Field("TutorCompleted", &PlayerData::TutorCompleted),
                               Field("UnlockFreeLevels", &PlayerData::UnlockFreeLevels, Unique(AtLeast(0))),
                               Field("GetAchievement", &PlayerData::GetAchievement),
                               Field("HelperAchievementUseFidget", &PlayerData::HelperAchievementUseFidget, Unique()),
                               Field("HelperAchievementCompleteLevel", &PlayerData::HelperAchievementCompleteLevel, AtLeast(-1)),
                               Field("UnlockWallpapers", &PlayerData::UnlockWallpapers, Unique()),
                               Field("CurrentWallpaper", &PlayerData::CurrentWallpaper), Field("ArcadeSave", &PlayerData::ArcadeSave),
                               Field("BattleModeData", &PlayerData::BattleModeData), Field("DailyQuestData", &PlayerData::DailyQuestData),
                               Field("AvatarData", &PlayerData::AvatarData),
                               Field("PendingLevelReward", &PlayerData::PendingLevelReward, AtLeast(0)));
    }

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
