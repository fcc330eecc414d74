#pragma once
#include <cstdint>
#include <utility>

#include "game/progression/DailyQuestLevelTypeEnum.h"
#include "game/progression/DailyQuestTypeEnum.h"

namespace Common::GameLogic::DailyQuestSystem {

// One authored quest template: a quest drawn from it needs a whole number of wins from
// ProgressValue().first (included) to ProgressValue().second (excluded; the first when both are
// equal) and pays RewardQuest() coins. HelperValue is carried for quests that count only one kind
// of win; generated quests do not use it.
class DailyQuestTemplateData {
public:
    using Range = std::pair<int32_t, int32_t>;

    DailyQuestTemplateData() = default;
    DailyQuestTemplateData(DailyQuestTypeEnum dailyQuestType, DailyQuestLevelTypeEnum dailyQuestLevelType, Range progressValue,
                           Range helperValue, int64_t rewardQuest, bool isShowInGame)
        : _dailyQuestType(dailyQuestType),
          _dailyQuestLevelType(dailyQuestLevelType),
          _progressValue(progressValue),
          _helperValue(helperValue),
          _rewardQuest(rewardQuest),
          _isShowInGame(isShowInGame) {}

    DailyQuestTypeEnum DailyQuestType() const { return _dailyQuestType; }
    DailyQuestLevelTypeEnum DailyQuestLevelType() const { return _dailyQuestLevelType; }
    Range ProgressValue() const { return _progressValue; }
    Range HelperValue() const { return _helperValue; }
    int64_t RewardQuest() const { return _rewardQuest; }
    bool IsShowInGame() const { return _isShowInGame; }

private:
    DailyQuestTypeEnum _dailyQuestType = DailyQuestTypeEnum::CompleteLevelClassicMode;
    DailyQuestLevelTypeEnum _dailyQuestLevelType = DailyQuestLevelTypeEnum::Low;
    Range _progressValue{1, 1};
    Range _helperValue{0, 0};
    int64_t _rewardQuest = 0;
    bool _isShowInGame = true;
};

}  // namespace Common::GameLogic::DailyQuestSystem
