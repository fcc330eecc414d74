#pragma once
#include <vector>

#include "engine/core/Prefab.h"
#include "game/board/FidgetTypeEnum.h"
#include "game/modes/classic/VaraintFidget.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// One board type: its default template (a board whose root carries the FidgetModel) and its
// difficulty variants.
struct FidgetData {
    LevelSystem::FidgetTypeEnum _fidgetType = LevelSystem::FidgetTypeEnum::Fidget1;
    Engine::Prefab _fidgetModelTemplate;
    std::vector<VaraintFidget> _variants;
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
