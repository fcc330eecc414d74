/*
 * Reads the score configuration from a JSON resource and checks each value before it is narrowed
 * to its stored type. Load finds the text and gives it to Parse, and any failure ends in Default
 * with the reason logged. Parse collects the steps in a local list and builds the result last.
 */
#include "game/modes/shared/ScoreBonusConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Common::GameLogic::ScoreSystem {

ScoreBonusConfig ScoreBonusConfig::Default() {
    // One point and a 1.5 second reset time, then pairs of step time and multiplier: 2 s with 1, 3
    // s with 2, 4 s with 3.
    return ScoreBonusConfig(ScoreData(1, 1.5f, {{2.0f, 1}, {3.0f, 2}, {4.0f, 3}}));
}

namespace {

// Reads whole and fractional numbers alike as double, so the callers decide what must be whole:
// 2.0 is accepted as a multiplier of 2.
bool ReadNumber(const nlohmann::json& object, const char* key, double& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) {
        error = std::string(key) + " is missing or not a number";
        return false;
    }
    out = it->get<double>();
    if (!std::isfinite(out)) {
        error = std::string(key) + " is not finite";
        return false;
    }
    return true;
}

}  // namespace

bool ScoreBonusConfig::Parse(const std::string& text, ScoreBonusConfig& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    auto data = json.find("_scoreBonusData");
    if (data == json.end() || !data->is_object()) {
        error = "_scoreBonusData is missing or not an object";
        return false;
    }
    double addScorePop = 0, timerReset = 0;
    if (!ReadNumber(*data, "_addScorePop", addScorePop, error) || !ReadNumber(*data, "_timerReset", timerReset, error)) return false;
    // Comparing with floor refuses fractions: 1.5 has floor 1 and fails. The upper limit keeps the
    // later cast to int64_t in range.
    if (addScorePop < 0 || addScorePop != std::floor(addScorePop) || addScorePop > 1e12) {
        error = "_addScorePop must be a whole number of points, not negative";
        return false;
    }
    if (timerReset <= 0) {
        error = "_timerReset must be above zero seconds";
        return false;
    }
    auto steps = data->find("_scoreBonusDatas");
    if (steps == data->end() || !steps->is_array() || steps->empty()) {
        error = "_scoreBonusDatas must be a list of at least one step";
        return false;
    }
    std::vector<ScoreBonusData> read;
    for (size_t i = 0; i < steps->size(); ++i) {
        const auto& step = (*steps)[i];
        double time = 0, multi = 0;
        if (!step.is_object() || !ReadNumber(step, "_time", time, error) || !ReadNumber(step, "_multi", multi, error)) {
            // ReadNumber has already put its reason in error, so the step number, counted from 0,
            // is added in front of it.
            error = "step " + std::to_string(i) + ": " + (step.is_object() ? error : std::string("not an object"));
            return false;
        }
        // A zero step time would climb the multiplier every frame.
        if (time <= 0) {
            error = "step " + std::to_string(i) + ": _time must be above zero seconds";
            return false;
        }
        // The limit is checked on the double because casting a larger value to int32_t would be
        // undefined.
        if (multi < 1 || multi != std::floor(multi) || multi > std::numeric_limits<int32_t>::max()) {
            error = "step " + std::to_string(i) + ": _multi must be a whole number of at least 1";
            return false;
        }
        read.emplace_back(static_cast<float>(time), static_cast<int32_t>(multi));
    }
    // The only write to out, reached after all checks have passed.
    out = ScoreBonusConfig(ScoreData(static_cast<int64_t>(addScorePop), static_cast<float>(timerReset), std::move(read)));
    return true;
}

ScoreBonusConfig ScoreBonusConfig::Load(const Engine::Resources& resources, const std::string& name) {
    // Tested apart from reading so that an absent resource and a malformed one give different log
    // lines.
    if (!resources.FindPath(name)) {
        Engine::Log::Error("Score configuration " + name + " is missing; using the built-in score values");
        return Default();
    }
    auto text = resources.LoadText(name);  // logs its own line when unreadable
    if (!text) return Default();
    ScoreBonusConfig config;
    std::string error;
    if (!Parse(*text, config, error)) {
        Engine::Log::Error("Score configuration " + name + " is malformed (" + error + "); using the built-in score values");
        return Default();
    }
    return config;
}

}  // namespace Common::GameLogic::ScoreSystem
