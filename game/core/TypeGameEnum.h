#pragma once
#include <cstdint>

namespace Common::BaseLogic::Managers::MainSystem {

// The game mode. The values are stored and compared, so they are fixed.
enum class TypeGameEnum : int32_t {
    DefaultMode = 0,  // Classic: a sequence of scored levels
    FreeMode = 1,     // endless two-sided board
    ArcadeMode = 2,   // target rounds under a countdown
    BattleMode = 3,   // race against a computer opponent
};

}  // namespace Common::BaseLogic::Managers::MainSystem
