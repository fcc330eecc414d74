#pragma once
#include <string>
#include <vector>

#include "game/modes/arcade/LevelsArcadeData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::ArcadeMode::LevelSystem {

// The arcade level table, authored as the JSON resource "config/LevelsArcadeConfig":
//   { "_levelsData": [ { "_countBallInRound": [3, 5], "_countRound": 2, "_timeLevel": 24,
//                        "_backgroundSprite": "arcade_back_1" }, ... ] }
// Row i is arcade level i + 1; past the last row the last row is played. Every row has at least
// one target a round (min 1 <= max), at least one round and a countdown above zero.
class LevelsArcadeConfig {
public:
    static constexpr const char* ResourceName = "config/LevelsArcadeConfig";
    static constexpr size_t MaxRows = 10000;
    static constexpr int32_t MaxTargetsInRound = 200;
    static constexpr int32_t MaxRounds = 1000;

    LevelsArcadeConfig() = default;
    explicit LevelsArcadeConfig(std::vector<LevelsArcadeData> levelsData) : _levelsData(std::move(levelsData)) {}

    const std::vector<LevelsArcadeData>& LevelsData() const { return _levelsData; }
    // The row of the 0-based level index: the last row past the table (an empty table is a fault).
    const LevelsArcadeData& RowFor(int32_t indexLevel) const;

    static bool Parse(const std::string& text, LevelsArcadeConfig& out, std::string& error);
    static LevelsArcadeConfig Default();
    // The resource, or Default() with one log line when it is absent or malformed.
    static LevelsArcadeConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);

private:
    std::vector<LevelsArcadeData> _levelsData;
};

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
