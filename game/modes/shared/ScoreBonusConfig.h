#pragma once
#include <string>

#include "game/modes/shared/ScoreData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::ScoreSystem {

// The score configuration asset, authored as the JSON resource "config/ScoreBonusConfig":
//   { "_scoreBonusData": { "_addScorePop": 1, "_timerReset": 1.5,
//                          "_scoreBonusDatas": [ { "_time": 2, "_multi": 1 }, ... ] } }
// Points are not negative, the hold time and every step time are above zero, multipliers are at
// least 1 and there is at least one step.
class ScoreBonusConfig {
public:
    static constexpr const char* ResourceName = "config/ScoreBonusConfig";

    ScoreBonusConfig() = default;
    explicit ScoreBonusConfig(ScoreData scoreData) : _scoreBonusData(std::move(scoreData)) {}

    const ScoreData& GetScoreData() const { return _scoreBonusData; }

    // The built-in values used when the resource is absent or malformed.
    static ScoreBonusConfig Default();
    // The resource, or Default() with one log line when it is absent or malformed.
    static ScoreBonusConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    // False with a reason when the text is not a valid configuration; `out` is then untouched.
    static bool Parse(const std::string& text, ScoreBonusConfig& out, std::string& error);

private:
    ScoreData _scoreBonusData;
};

}  // namespace Common::GameLogic::ScoreSystem
