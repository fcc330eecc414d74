#pragma once
#include <cstdint>

#include "game/progression/DailyQuestTypeEnum.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The saved state of one daily quest; its keys in the save file keep the leading underscore.
struct DailyQuestData {
    int32_t _id = 0;
    GameLogic::DailyQuestSystem::DailyQuestTypeEnum _dailyQuestType = GameLogic::DailyQuestSystem::DailyQuestTypeEnum::CompleteLevelArcadeMode;
    int32_t _currentProgress = 0;
    int32_t _needProgress = 0;
    int32_t _helperValue = 0;
    int64_t _reward = 0;
    bool _isComplete = false;
    bool _isRewardClaimed = false;
    bool _isShowInGame = false;

    friend bool operator==(const DailyQuestData&, const DailyQuestData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
