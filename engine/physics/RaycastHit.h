#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider;

// What a ray query found. The handles stay safe to keep: they resolve to null once the collider
// or its object is destroyed.
struct RaycastHit {
    Handle<Collider> collider;
    Handle<GameObject> object;
    Vector3 point{0.0f};   // world space, on the collider's surface
    Vector3 normal{0.0f};  // world space, unit length, facing the ray's origin
    float distance = 0;    // world units from the ray's origin

    GameObject* Object() const { return object.Get(); }
};

}  // namespace Engine
