#pragma once
#include "engine/core/Math.h"

namespace Engine {

// A half-line in world space. The constructor normalises the direction, so distances along a
// ray are world units; Physics normalises again for rays whose fields were set by hand.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, -1.0f};

    Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection);

    Vector3 Point(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
