/*
 * Defines a box by centre and edge lengths and finds where a local ray enters it.
 * Collider::Raycast calls LocalBounds for its early reject, then IntersectLocal.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Engine {

BoxCollider::BoxCollider(Vector3 center, Vector3 size) : _center(center) { SetSize(size); }

void BoxCollider::SetSize(Vector3 size) {
    // All edges are checked before the assignment, so a throw leaves the old size in place. Zero
    // is allowed and gives a flat box.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] < 0.0f)
            throw std::logic_error("BoxCollider: every edge of the size must be a finite value >= 0");
    _size = size;
}

bool BoxCollider::IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& localNormal) const {
    const Vector3 lo = _center - _size * 0.5f;
    const Vector3 hi = _center + _size * 0.5f;
    float entry = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int entryAxis = -1;
    float entrySign = 0;
    // Each axis narrows the interval of t inside the box. For a unit box at the origin and a ray
    // from z = -3 along +z, x and y pass as parallel and z gives 2.5 to 3.5, so t = 2.5 with
    // normal (0, 0, -1).
    for (int axis = 0; axis < 3; ++axis) {
        // A parallel ray never crosses these faces, and dividing by zero could produce NaN.
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float near = (lo[axis] - origin[axis]) * inverse;
        float far = (hi[axis] - origin[axis]) * inverse;
        float sign = -1.0f;  // entering through the low face
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > entry) {
            entry = near;
            entryAxis = axis;
            entrySign = sign;
        }
        exit = std::min(exit, far);
        if (entry > exit) return false;
    }
    // No entry face ahead of the origin: it starts inside, or the box lies behind it.
    if (entryAxis < 0 || entry < 0.0f || exit < 0.0f) return false;
    t = entry;
    localNormal = Vector3(0.0f);
    localNormal[entryAxis] = entrySign;
    return true;
}

void BoxCollider::LocalBounds(Vector3& center, float& radius) const {
    center = _center;
    // Half the diagonal reaches the corners.
    radius = glm::length(_size) * 0.5f;
}

}  // namespace Engine
