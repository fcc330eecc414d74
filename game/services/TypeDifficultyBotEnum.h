#pragma once
#include <cstdint>

namespace Common::GameLogic::BattleSystem {

// How hard a computer opponent races.
enum class TypeDifficultyBotEnum : int32_t { Easy = 0, Middle = 1, Hard = 2 };

// "Easy", "Middle", "Hard"; "Unknown" for a value outside the enumeration.
const char* TypeDifficultyBotName(TypeDifficultyBotEnum difficulty);

}  // namespace Common::GameLogic::BattleSystem
