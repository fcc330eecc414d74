#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/modes/classic/FreeLevelData.h"
#include "game/modes/classic/LevelData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::DefaultMode::LevelSystem {

// The level tables of the Classic scene: the Free boards in menu order and the Classic levels.
// Authored as two JSON resources:
//   "config/DefaultLevelConfig": { "_levelsData": [ { "_levelIndex": 0, "_fidgetType": "Fidget1",
//       "_typeDifficulty": "Simple", "_timeLevel": 60, "_levelIconSprite": "...",
//       "_levelBackIconSprite": "...", "_backgroundSprite": "...",
//       "_colorMainData": { "_mainColor": [r, g, b, a], "_highLightColor": [...], "_shadowColor": [...] },
//       "_colorSecondData": {...}, "_colorBurstData": {...} }, ... ] }
//   "config/FreeLevelConfig": { "_freeLevelsData": [ { "_levelIndex": 0, "_fidgetType": "Fidget3",
//       "_restoreTime": 1.5, "_isAdsLock": false, <pictures as above> }, ... ] }
// _levelIndex (a whole number, not negative) and _fidgetType are required; the rest default to the
// record defaults. A table must hold at least one record. A file that is absent or breaks these
// rules is replaced, as a whole, by the built-in table of its kind, with one log line.
class LevelsConfig {
public:
    static constexpr const char* ClassicResourceName = "config/DefaultLevelConfig";
    static constexpr const char* FreeResourceName = "config/FreeLevelConfig";

    LevelsConfig() = default;
    LevelsConfig(std::vector<FreeLevelData> freeLevelsData, std::vector<LevelData> levelsData)
        : _freeLevelsData(std::move(freeLevelsData)), _levelsData(std::move(levelsData)) {}

    const std::vector<FreeLevelData>& FreeLevelsData() const { return _freeLevelsData; }
    const std::vector<LevelData>& LevelsData() const { return _levelsData; }
    int32_t MaxCountLevel() const { return static_cast<int32_t>(_levelsData.size()); }

    // The built-in tables: ten Simple Classic levels on Fidget1..Fidget10, two open Free boards.
    static std::vector<LevelData> DefaultLevelsData();
    static std::vector<FreeLevelData> DefaultFreeLevelsData();
    static LevelsConfig Load(const Engine::Resources& resources, const std::string& classicName = ClassicResourceName,
                             const std::string& freeName = FreeResourceName);
    // False with a reason when the text is not a valid table; `out` is then untouched.
    static bool ParseLevelsData(const std::string& text, std::vector<LevelData>& out, std::string& error);
    static bool ParseFreeLevelsData(const std::string& text, std::vector<FreeLevelData>& out, std::string& error);

    // "Fidget1" ... "Fidget30", "Simple" / "Middle" / "Hard".
    static std::optional<FidgetTypeEnum> ParseFidgetType(std::string_view name);
    static std::string FidgetTypeName(FidgetTypeEnum type);
    static std::optional<TypeDifficultyEnum> ParseTypeDifficulty(std::string_view name);

private:
    std::vector<FreeLevelData> _freeLevelsData;
    std::vector<LevelData> _levelsData;
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
