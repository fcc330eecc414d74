#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/modes/classic/FidgetInformationsConfig.h"
#include "game/modes/classic/LevelsConfig.h"

namespace Engine {
class Random;
}

namespace Common::GameLogic::DefaultMode::LevelSystem {

// What CreateFidget places for a level number: the record in play, its board type and the board
// template to copy. The template is owned by the board configuration and outlives the choice.
struct LevelChoice {
    std::shared_ptr<const BaseLevelData> levelData;
    FidgetTypeEnum fidgetType = FidgetTypeEnum::Fidget1;
    const Engine::Prefab* fidgetModelTemplate = nullptr;
    bool isMadeUp = false;  // a Classic level past the table, made on the spot
};

// The rules that turn a level number into a level record and a board template, for the Classic
// and the Free mode. Configuration errors (no record to choose from, a board type without its
// board data, an empty template) give one log line and no choice: the level set-up stops.
class LevelRules {
public:
    // A made-up level's board type is one of Fidget1 .. Fidget<RandomFidgetTypeCount>.
    static constexpr int32_t RandomFidgetTypeCount = 10;

    // The first Classic record serving indexLevel; when there is none, a level made on the spot:
    // LevelIndex = a random record number a, a random type among the first ten, the colours of
    // record a, difficulty Hard, the last record's level time and no pictures.
    static std::optional<LevelData> PickLevelData(const LevelsConfig& levelsConfig, int32_t indexLevel, Engine::Random& random);
    // The first Free record serving indexLevel, else the last Free record; null on an empty table.
    static const FreeLevelData* PickFreeLevelData(const LevelsConfig& levelsConfig, int32_t indexLevel);
    // The first board data of the type, else null.
    static const ObjectSystem::FidgetData* FindFidgetData(const ObjectSystem::FidgetInformationsConfig& config, FidgetTypeEnum type);
    // The first variant of the difficulty, else the board type's own template. Free boards pass
    // no difficulty: they always use the own template.
    static const Engine::Prefab& PickFidgetTemplate(const ObjectSystem::FidgetData& fidgetData, std::optional<TypeDifficultyEnum> difficulty);

    static std::optional<LevelChoice> ChooseClassic(const LevelsConfig& levelsConfig, const ObjectSystem::FidgetInformationsConfig& fidgets,
                                                    int32_t indexLevel, Engine::Random& random);
    static std::optional<LevelChoice> ChooseFree(const LevelsConfig& levelsConfig, const ObjectSystem::FidgetInformationsConfig& fidgets,
                                                 int32_t indexLevel);
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
