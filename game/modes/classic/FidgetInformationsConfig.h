#pragma once
#include <vector>

#include "game/modes/classic/FidgetData.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// All board types. The board builder fills it from the authored board shapes.
struct FidgetInformationsConfig {
    std::vector<FidgetData> _fidgetsData;
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
