#pragma once
#include "engine/core/Math.h"

namespace Engine {

// One raw pointer sample from a backend, already mapped to canvas units (reference 720x1280,
// origin top-left). Each finger is tracked on its own; a mouse is finger 0 while its button is down.
struct PointerInput {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int finger = 0;
    Vector2 canvasPosition{0.0f};
};

}  // namespace Engine
