/*
 * Advances one quest's saved data: progress builds until the quest completes, after which progress
 * and helper value are frozen.
 */
#include "game/progression/DailyQuest.h"

#include <algorithm>

namespace Common::GameLogic::DailyQuestSystem {

bool DailyQuest::UpdateProgress(int32_t addValue) {
    if (_questData._isComplete) return false;
    // Summed wide: a large increment must not wrap round to a negative progress.
    const int64_t progress = std::clamp<int64_t>(int64_t{_questData._currentProgress} + addValue, 0, std::max(_questData._needProgress, 0));
    // With 8 of 10 done, adding 5 stores 10 and completes the quest. A need of zero or less
    // completes on the first update.
    _questData._currentProgress = static_cast<int32_t>(progress);
    if (_questData._currentProgress >= _questData._needProgress) _questData._isComplete = true;
    return true;
}

void DailyQuest::UpdateHelperValue(int32_t newHelperValue) {
    if (!_questData._isComplete) _questData._helperValue = newHelperValue;
}

bool DailyQuest::ClaimReward() {
    // Only the first call returns true, so a reward tied to that result is given once.
    if (_questData._isRewardClaimed) return false;
    _questData._isRewardClaimed = true;
    return true;
}

}  // namespace Common::GameLogic::DailyQuestSystem
