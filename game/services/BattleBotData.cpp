/*
 * Draws an opponent's race time and win reward from its configured ranges with the runtime's
 * random generator, and names the difficulties.
 */
#include "game/services/BattleBotData.h"

#include "engine/core/Runtime.h"

namespace Common::GameLogic::BattleSystem {

const char* TypeDifficultyBotName(TypeDifficultyBotEnum difficulty) {
    switch (difficulty) {
        case TypeDifficultyBotEnum::Easy: return "Easy";
        case TypeDifficultyBotEnum::Middle: return "Middle";
        case TypeDifficultyBotEnum::Hard: return "Hard";
    }
    return "Unknown";
}

float BattleBotData::TimeLevelBot() const { return Engine::Runtime::Current().Rng().Range(_timeLevelBot.first, _timeLevelBot.second); }

int32_t BattleBotData::RewardWin() const {
    const int32_t draw = _rewardWin.second > _rewardWin.first ? Engine::Runtime::Current().Rng().Range(_rewardWin.first, _rewardWin.second)
                                                             : _rewardWin.first;
    // Taking off the remainder rounds down: a draw of 157 gives 150, and a draw below 10 gives 0.
    return draw - draw % 10;
}

}  // namespace Common::GameLogic::BattleSystem
