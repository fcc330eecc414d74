/*
 * Turns JSON text into a checked table of arcade rows and picks the row for a level. Load finds
 * and reads the resource, Parse checks the outer shape and passes the list elements to ReadRow,
 * and one bad row rejects the whole text. The reason for a failure travels up in a string, which
 * Load logs before it falls back to Default. A table from Load therefore has at least one row, as
 * RowFor requires.
 */
#include "game/modes/arcade/LevelsArcadeConfig.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Common::GameLogic::ArcadeMode::LevelSystem {

namespace {

using Json = nlohmann::json;

// The type test comes first because get throws on a value that is not a number. A JSON 3.0 counts
// as a float and is refused. Comparing in 64 bits keeps the later casts to int32_t from losing
// digits.
bool WholeIn(const Json& value, int64_t min, int64_t max) {
    return value.is_number_integer() && value.get<int64_t>() >= min && value.get<int64_t>() <= max;
}

std::optional<LevelsArcadeData> ReadRow(const Json& row, std::string& error) {
    if (!row.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    auto balls = row.find("_countBallInRound");
    // The size test must precede the two index reads. [3, 5] and [4, 4] pass; [5, 3] fails the
    // last comparison.
    if (balls == row.end() || !balls->is_array() || balls->size() != 2 || !WholeIn((*balls)[0], 1, LevelsArcadeConfig::MaxTargetsInRound) ||
        !WholeIn((*balls)[1], 1, LevelsArcadeConfig::MaxTargetsInRound) || (*balls)[1].get<int64_t>() < (*balls)[0].get<int64_t>()) {
        error = "_countBallInRound must be [min, max] with 1 <= min <= max <= " + std::to_string(LevelsArcadeConfig::MaxTargetsInRound);
        return std::nullopt;
    }
    auto rounds = row.find("_countRound");
    if (rounds == row.end() || !WholeIn(*rounds, 1, LevelsArcadeConfig::MaxRounds)) {
        error = "_countRound must be a whole number from 1 to " + std::to_string(LevelsArcadeConfig::MaxRounds);
        return std::nullopt;
    }
    auto time = row.find("_timeLevel");
    if (time == row.end() || !time->is_number() || !std::isfinite(time->get<double>()) || time->get<double>() < 1.0 || time->get<double>() > 3600.0) {
        error = "_timeLevel must be a number of seconds from 1 to 3600";
        return std::nullopt;
    }
    std::string sprite;
    // A missing sprite is accepted and stays empty; a present one may have up to 64 bytes.
    if (auto it = row.find("_backgroundSprite"); it != row.end()) {
        if (!it->is_string() || it->get<std::string>().size() > 64) {
            error = "_backgroundSprite must be a short text";
            return std::nullopt;
        }
        sprite = it->get<std::string>();
    }
    return LevelsArcadeData(static_cast<int32_t>((*balls)[0].get<int64_t>()), static_cast<int32_t>((*balls)[1].get<int64_t>()),
                            static_cast<int32_t>(rounds->get<int64_t>()), static_cast<float>(time->get<double>()), sprite);
}

}  // namespace

const LevelsArcadeData& LevelsArcadeConfig::RowFor(int32_t indexLevel) const {
    if (_levelsData.empty()) throw std::logic_error("LevelsArcadeConfig::RowFor: the table is empty; load it with Load or Default");
    // A negative index becomes 0 before the cast; cast directly, -1 would turn into a huge number
    // and pick the last row. With two rows, index 5 gives row 1 and index -3 gives row 0.
    const size_t index = static_cast<size_t>(std::max<int32_t>(indexLevel, 0));
    return _levelsData[std::min(index, _levelsData.size() - 1)];
}

bool LevelsArcadeConfig::Parse(const std::string& text, LevelsArcadeConfig& out, std::string& error) {
    std::string why;
    const Json json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = why.empty() ? "not a JSON object" : why;
        return false;
    }
    auto rows = json.find("_levelsData");
    if (rows == json.end() || !rows->is_array() || rows->empty() || rows->size() > MaxRows) {
        error = "_levelsData must be a list of 1 to " + std::to_string(MaxRows) + " rows";
        return false;
    }
    // Rows gather in a local list, so out keeps its old table when a later row fails.
    std::vector<LevelsArcadeData> read;
    for (size_t i = 0; i < rows->size(); ++i) {
        std::optional<LevelsArcadeData> row = ReadRow((*rows)[i], why);
        if (!row) {
            error = "row " + std::to_string(i) + ": " + why;
            return false;
        }
        read.push_back(*row);
    }
    out = LevelsArcadeConfig(std::move(read));
    return true;
}

LevelsArcadeConfig LevelsArcadeConfig::Default() {
    return LevelsArcadeConfig({LevelsArcadeData(3, 5, 2, 30.0f, "arcade_back_1"), LevelsArcadeData(4, 6, 3, 30.0f, "arcade_back_2")});
}

LevelsArcadeConfig LevelsArcadeConfig::Load(const Engine::Resources& resources, const std::string& name) {
    // This reason is logged when there is no text to parse; a failing Parse overwrites it.
    std::string error = "it is missing";
    std::optional<std::string> text = resources.FindPath(name) ? resources.LoadText(name) : std::nullopt;
    LevelsArcadeConfig config;
    if (text && Parse(*text, config, error)) return config;
    Engine::Log::Error("Arcade level table " + name + ": " + error + "; using the built-in table");
    return Default();
}

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
