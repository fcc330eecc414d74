/*
 * Builds a ray with a unit-length direction, rejecting zero, infinite and NaN directions before
 * the division that would spread them.
 */
#include "engine/physics/Ray.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

Ray::Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin) {
    const float length = glm::length(rayDirection);
    if (!std::isfinite(length) || length <= 0.0f)
        throw std::logic_error("Ray: the direction must be a finite, non-zero vector");
    direction = rayDirection / length;
}

}  // namespace Engine
