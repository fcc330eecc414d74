#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

// A shape that ray queries can hit. Shapes are described in the object's local space and follow
// its full world transform (position, rotation and scale, non-uniform scale included: a sphere
// under non-uniform scale is an ellipsoid). There is no simulation; colliders only answer rays.
//
// A ray that starts inside a collider does not hit that collider: a query from the centre of one
// object therefore finds its neighbours, not itself.
class Collider : public Component {
public:
    // Nearest entry of the world-space ray into this shape within maxDistance.
    bool Raycast(const Ray& worldRay, float maxDistance, RaycastHit& hit) const;

protected:
    // Entry of the local-space ray origin + t * direction into the shape, for t >= 0. The
    // direction is not normalised (it carries the inverse scale), so t is in world units.
    virtual bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& localNormal) const = 0;
    // A local sphere that encloses the shape: lets a query skip shapes far from the ray cheaply.
    virtual void LocalBounds(Vector3& center, float& radius) const = 0;
};

}  // namespace Engine
