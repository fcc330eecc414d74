#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "game/modes/shared/ScoreBonusData.h"

namespace Common::GameLogic::ScoreSystem {

// The designers' score values: points per press, the combo hold time and the multiplier steps
// in order (at least one step).
class ScoreData {
public:
    ScoreData() = default;
    ScoreData(int64_t addScorePop, float timerResetSec, std::vector<ScoreBonusData> scoreBonusDatas)
        : _addScorePop(addScorePop), _timerReset(timerResetSec), _scoreBonusDatas(std::move(scoreBonusDatas)) {}

    int64_t AddScorePop() const { return _addScorePop; }
    float TimerReset() const { return _timerReset; }
    const std::vector<ScoreBonusData>& ScoreBonusDatas() const { return _scoreBonusDatas; }

private:
    int64_t _addScorePop = 0;
    float _timerReset = 0;  // seconds
    std::vector<ScoreBonusData> _scoreBonusDatas;
};

}  // namespace Common::GameLogic::ScoreSystem
