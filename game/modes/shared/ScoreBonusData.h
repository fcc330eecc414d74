#pragma once
#include <cstdint>

namespace Common::GameLogic::ScoreSystem {

// One step of the Free-mode multiplier: its multiplier and the time used at that step.
class ScoreBonusData {
public:
    ScoreBonusData() = default;
    ScoreBonusData(float timeSec, int32_t multi) : _time(timeSec), _multi(multi) {}

    float Time() const { return _time; }
    int32_t Multi() const { return _multi; }

private:
    float _time = 1.0f;  // seconds
    int32_t _multi = 1;
};

}  // namespace Common::GameLogic::ScoreSystem
