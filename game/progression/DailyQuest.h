#pragma once
#include <cstdint>

#include "game/data/DailyQuestData.h"

namespace Common::GameLogic::DailyQuestSystem {

// One quest slot at run time: its saved record and the rules of its progress. A quest goes from
// in progress to complete (set once, never undone) to collected. The record is the quest's own
// copy; the controller writes it back to the save after every change (DataManager::UpdateDailyQuestData).
class DailyQuest {
public:
    using DailyQuestData = BaseLogic::Managers::DataSystem::DailyQuestData;

    DailyQuest() = default;
    explicit DailyQuest(DailyQuestData questData) : _questData(questData) {}

    int32_t ID() const { return _questData._id; }
    DailyQuestTypeEnum DailyQuestType() const { return _questData._dailyQuestType; }
    int32_t CurrentProgress() const { return _questData._currentProgress; }
    int32_t NeedProgress() const { return _questData._needProgress; }
    int32_t HelperValue() const { return _questData._helperValue; }
    int64_t Reward() const { return _questData._reward; }
    bool IsComplete() const { return _questData._isComplete; }
    bool IsRewardClaimed() const { return _questData._isRewardClaimed; }
    bool IsShowInGame() const { return _questData._isShowInGame; }
    const DailyQuestData& QuestData() const { return _questData; }

    // False, changing nothing, once the quest is complete. Otherwise the progress moves by
    // `addValue` within 0..NeedProgress and the quest completes when it reaches the target.
    bool UpdateProgress(int32_t addValue);
    // Ignored once the quest is complete.
    void UpdateHelperValue(int32_t newHelperValue);
    // False when already collected.
    bool ClaimReward();

private:
    DailyQuestData _questData;
};

}  // namespace Common::GameLogic::DailyQuestSystem
