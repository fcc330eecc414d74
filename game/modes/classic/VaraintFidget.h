#pragma once
#include "engine/core/Prefab.h"
#include "game/board/TypeDifficultyEnum.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// A board template for one difficulty of a board type.
struct VaraintFidget {
    LevelSystem::TypeDifficultyEnum typeDifficulty = LevelSystem::TypeDifficultyEnum::Simple;
    Engine::Prefab _fidgetModelTemplate;
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
