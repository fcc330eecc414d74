#pragma once
#include <cstdint>

namespace Common::GameLogic::DailyQuestSystem {

// Stored in the save file as its integer, so the values are fixed.
enum class DailyQuestTypeEnum : uint8_t {
    CompleteLevelArcadeMode = 0,
    CompleteLevelClassicMode = 1,
    CompleteLevelBattleMode = 2,
};

}  // namespace Common::GameLogic::DailyQuestSystem
