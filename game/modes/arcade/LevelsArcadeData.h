#pragma once
#include <cstdint>
#include <string>

namespace Common::GameLogic::ArcadeMode::LevelSystem {

// One row of the arcade level table: the targets of a round are drawn from
// [countBallInRoundMin, countBallInRoundMax) (the minimum when both are equal), over countRound
// rounds, under one countdown of timeLevel seconds, in front of the background picture.
class LevelsArcadeData {
public:
    LevelsArcadeData() = default;
    LevelsArcadeData(int32_t countBallInRoundMin, int32_t countBallInRoundMax, int32_t countRound, float timeLevelSec, std::string backgroundSprite)
        : _countBallInRoundX(countBallInRoundMin),
          _countBallInRoundY(countBallInRoundMax),
          _countRound(countRound),
          _timeLevel(timeLevelSec),
          _backgroundSprite(std::move(backgroundSprite)) {}

    // A fresh draw of a round's target count from the engine's seeded generator.
    int32_t CountBallInRound() const;
    int32_t CountBallInRoundMin() const { return _countBallInRoundX; }
    int32_t CountBallInRoundMax() const { return _countBallInRoundY; }
    int32_t CountRound() const { return _countRound; }
    float TimeLevel() const { return _timeLevel; }
    const std::string& BackgroundSprite() const { return _backgroundSprite; }

private:
    int32_t _countBallInRoundX = 3;
    int32_t _countBallInRoundY = 4;
    int32_t _countRound = 1;
    float _timeLevel = 30.0f;  // seconds
    std::string _backgroundSprite;
};

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
