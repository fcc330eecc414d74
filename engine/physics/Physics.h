#pragma once
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class World;

// Ray queries against the colliders of loaded objects: only enabled colliders on objects that are
// active in the hierarchy and not queued for destruction, on a layer of the mask. No simulation.
// Queries walk the object tree and allocate nothing (RaycastAll reuses the caller's buffer).
class Physics {
public:
    // The nearest hit within maxDistance; on a tie the collider met first in the object tree wins.
    // Throws std::logic_error for a zero or non-finite ray direction.
    static bool Raycast(const World& world, const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);
    // The same against the current runtime's world.
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);

    // Every hit within maxDistance, nearest first, written over `hits`; returns their count.
    static size_t RaycastAll(const World& world, const Ray& ray, float maxDistance, LayerMask layerMask,
                             std::vector<RaycastHit>& hits);
    static size_t RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask, std::vector<RaycastHit>& hits);
};

}  // namespace Engine
