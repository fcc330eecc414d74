#pragma once
#include <cstdint>

namespace Common::GameLogic::DefaultMode::LevelSystem {

// Selects the board variant of a Classic level.
enum class TypeDifficultyEnum : int32_t {
    Simple = 0,
    Middle = 1,
    Hard = 2,
};

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
