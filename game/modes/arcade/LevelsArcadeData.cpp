/*
 * Draws the target count for one round from a row's two bounds, using the current runtime's random
 * generator when there is one.
 */
#include "game/modes/arcade/LevelsArcadeData.h"

#include "engine/core/Runtime.h"

namespace Common::GameLogic::ArcadeMode::LevelSystem {

int32_t LevelsArcadeData::CountBallInRound() const {
    // Bounds such as 4 and 4, or no running runtime, give the minimum without a draw.
    if (_countBallInRoundY <= _countBallInRoundX || !Engine::Runtime::HasCurrent()) return _countBallInRoundX;
    return Engine::Runtime::Current().Rng().Range(_countBallInRoundX, _countBallInRoundY);
}

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
