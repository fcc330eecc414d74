/*
 * Scales each step by the frame's duration, so speed does not depend on the frame rate.
 */
#include "game/util/Movement.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void Movement::Update() {
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + movementVector * Engine::Runtime::Current().GetTime().DeltaTime());
}
