#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Label.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// One zone of the win screen's bonus bar: the bar's values from BoundVector2.x to BoundVector2.y
// (both inclusive, 0..1) multiply the reward by `multy`. Zones may touch or overlap; where they
// do, the zone later in the list wins.
struct BonusPanelInfo {
    Engine::Handle<Engine::Label> TitleText;  // the zone's caption (may be empty)
    Engine::Vector2 BoundVector2{0.0f, 0.0f};
    int32_t multy = 1;

    bool Contains(float value) const { return value >= BoundVector2.x && value <= BoundVector2.y; }
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
