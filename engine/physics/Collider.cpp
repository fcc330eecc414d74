/*
 * Answers a world-space ray query for one shape. Raycast rejects distant shapes with the sphere
 * from LocalBounds, moves the ray into local space for the subclass's IntersectLocal, and converts
 * the result back. The ray direction must have unit length, since its dot products are used as
 * distances.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

bool Collider::Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) const {
    // Written in this form so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return false;
    const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();
    // A collapsed transform (a zero scale) has no surface to hit.
    const float determinant = glm::determinant(glm::mat3(toWorld));
    if (!std::isfinite(determinant) || std::fabs(determinant) < 1e-12f) return false;
    // Cheap reject against the enclosing sphere before the inverse.
    Vector3 boundsCenter{0.0f};
    float boundsRadius = 0;
    LocalBounds(boundsCenter, boundsRadius);
    const glm::mat3 linear(toWorld);
    // The longest axis decides: scale (1, 2, 3) turns a radius of 0.5 into 1.5.
    const float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    const float worldRadius = boundsRadius * stretch;
    const Vector3 toCenter = Vector3(toWorld * Vector4(boundsCenter, 1.0f)) - worldRay.origin;
    const float along = glm::dot(toCenter, worldRay.direction);
    if (along < -worldRadius || along > maxDistance + worldRadius) return false;
    // Squared distance from the centre to the ray's line, by Pythagoras; the small slack keeps
    // rounding from rejecting grazing rays.
    if (glm::dot(toCenter, toCenter) - along * along > worldRadius * worldRadius * 1.0001f + 1e-6f) return false;
    const Matrix4 toLocal = glm::inverse(toWorld);
    const Vector3 localOrigin = Vector3(toLocal * Vector4(worldRay.origin, 1.0f));
    // w = 0 leaves out the translation. The length is kept on purpose: under scale 2 it becomes
    // 0.5, so t stays a world distance.
    const Vector3 localDirection = Vector3(toLocal * Vector4(worldRay.direction, 0.0f));
    float t = 0;
    Vector3 localNormal{0.0f};
    if (!IntersectLocal(localOrigin, localDirection, t, localNormal)) return false;
    if (t < 0.0f || t > maxDistance) return false;
    // Written only on success, so a miss leaves the caller's hit untouched.
    hit.collider = Handle<Collider>(Id());
    hit.object = Handle<GameObject>(&Owner());
    hit.distance = t;
    hit.point = worldRay.origin + worldRay.direction * t;
    // Normals follow the inverse transpose so that they stay perpendicular under scale.
    const Vector3 worldNormal = glm::transpose(glm::mat3(toLocal)) * localNormal;
    const float length = glm::length(worldNormal);
    hit.normal = length > 0.0f ? worldNormal / length : -worldRay.direction;
    return true;
}

}  // namespace Engine
