#pragma once
#include <cstdint>

namespace Common::BaseLogic::Managers::MainSystem {

// What the player is doing. The values are compared in code and kept fixed.
enum class StateGameEnum : int32_t {
    Menu = 0,   // menus, between levels, result screens
    Pause = 1,  // a paused game
    Game = 2,   // a level in play
};

}  // namespace Common::BaseLogic::Managers::MainSystem
