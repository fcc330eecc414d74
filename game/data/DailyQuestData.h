/*
 * Holds one daily quest as plain values, together with the table that maps each member to its key
 * in the save file and, for some, to a lower bound. DataManager keeps a list of these and finds a
 * quest in it by its id.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "game/data/SaveField.h"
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

    // A new member needs an entry here to reach the save file. Progress, goal and reward may not
    // be negative; the id and the helper value carry no range.
    static constexpr auto SaveFields() {
        return std::make_tuple(Field("_id", &DailyQuestData::_id), Field("_dailyQuestType", &DailyQuestData::_dailyQuestType),
                               Field("_currentProgress", &DailyQuestData::_currentProgress, AtLeast(0)),
                               Field("_needProgress", &DailyQuestData::_needProgress, AtLeast(0)),
                               Field("_helperValue", &DailyQuestData::_helperValue), Field("_reward", &DailyQuestData::_reward, AtLeast(0)),
                               Field("_isComplete", &DailyQuestData::_isComplete), Field("_isRewardClaimed", &DailyQuestData::_isRewardClaimed),
                               Field("_isShowInGame", &DailyQuestData::_isShowInGame));
    }

    // Compares every member, progress and flags included, not just the id.
    friend bool operator==(const DailyQuestData&, const DailyQuestData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
