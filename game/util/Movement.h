#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Moves its object in world space by `movementVector` units a second of game time.
class Movement : public Engine::Component {
public:
    void Update() override;

    Engine::Vector3 movementVector{0.0f};
};
