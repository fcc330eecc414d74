/*
 * Accumulates the angles in its own field and rebuilds the rotation from them each frame,
 * overwriting rotations set elsewhere.
 */
#include "game/util/Rotate.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void Rotate::Start() { _eulerDegrees = GetTransform().EulerAngles(); }

void Rotate::Update() {
    _eulerDegrees.y += DegreesPerSec * Engine::Runtime::Current().GetTime().DeltaTime();
    GetTransform().SetRotation(Engine::QuaternionFromEuler(_eulerDegrees));
}
