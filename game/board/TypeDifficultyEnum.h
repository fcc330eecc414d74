#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Common::GameLogic::DefaultMode::LevelSystem {

// Selects the board variant of a Classic level.
enum class TypeDifficultyEnum : int32_t {
    Simple = 0,
    Middle = 1,
    Hard = 2,
};

// "Simple", "Middle" or "Hard" as content files spell them; nullopt for any other text.
inline std::optional<TypeDifficultyEnum> ParseTypeDifficulty(std::string_view name) {
    if (name == "Simple") return TypeDifficultyEnum::Simple;
    if (name == "Middle") return TypeDifficultyEnum::Middle;
    if (name == "Hard") return TypeDifficultyEnum::Hard;
    return std::nullopt;
}

}  // namespace Common::GameLogic::DefaultMode::LevelSystem
