/*
 * Guards the radius of a sphere collider and solves the ray-sphere quadratic in the object's local
 * space.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

SphereCollider::SphereCollider(Vector3 center, float radius) : _center(center) { SetRadius(radius); }

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::logic_error("SphereCollider: the radius must be a finite value >= 0");
    _radius = radius;
}

bool SphereCollider::IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& localNormal) const {
    const Vector3 offset = origin - _center;
    const float c = glm::dot(offset, offset) - _radius * _radius;
    if (c <= 0.0f) return false;  // starts inside
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(offset, direction);
    if (a <= 0.0f || b >= 0.0f) return false;  // pointing away
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;
    t = (-b - std::sqrt(discriminant)) / a;
    localNormal = offset + direction * t;
    return t >= 0.0f;
}

void SphereCollider::LocalBounds(Vector3& center, float& radius) const {
    center = _center;
    radius = _radius;
}

}  // namespace Engine
