#pragma once
#include <cstdint>
#include <utility>

#include "game/services/TypeDifficultyBotEnum.h"

namespace Common::GameLogic::BattleSystem {

// One kind of computer opponent: its difficulty, the range of its whole race time, its weight in
// the weighted choice of opponents and the range of the reward for beating it.
class BattleBotData {
public:
    BattleBotData() = default;
    BattleBotData(TypeDifficultyBotEnum typeDifficultyBot, std::pair<float, float> timeLevelBotSec, int32_t chanceBot,
                  std::pair<int32_t, int32_t> rewardWin)
        : _typeDifficultyBot(typeDifficultyBot), _timeLevelBot(timeLevelBotSec), _chanceBot(chanceBot), _rewardWin(rewardWin) {}

    TypeDifficultyBotEnum TypeDifficultyBot() const { return _typeDifficultyBot; }
    // A uniformly random race time in seconds between the range's ends, both included.
    float TimeLevelBot() const;
    int32_t ChanceBot() const { return _chanceBot; }
    // A random whole reward from the range's x included to y excluded, rounded down to a multiple
    // of 10 (x when the range is empty).
    int32_t RewardWin() const;

    const std::pair<float, float>& TimeLevelBotRange() const { return _timeLevelBot; }
    const std::pair<int32_t, int32_t>& RewardWinRange() const { return _rewardWin; }

private:
    TypeDifficultyBotEnum _typeDifficultyBot = TypeDifficultyBotEnum::Easy;
    std::pair<float, float> _timeLevelBot{60.0f, 60.0f};  // seconds
    int32_t _chanceBot = 1;
    std::pair<int32_t, int32_t> _rewardWin{100, 110};
};

}  // namespace Common::GameLogic::BattleSystem
