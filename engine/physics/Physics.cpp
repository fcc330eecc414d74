/*
 * Answers ray queries by walking the world's object tree depth-first and testing the queryable
 * colliders against one normalised ray. The queries that take a world hand a lambda to the same
 * tree walk: one keeps the nearest hit, the other collects the hits and sorts them by distance.
 * The overloads without a world forward to these with the current runtime's world.
 */
#include "engine/physics/Physics.h"

#include <utility>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace Engine {

namespace {

Ray Normalised(const Ray& ray) {
    const float length = glm::length(ray.direction);
    if (!std::isfinite(length) || length <= 0.0f)
        throw std::logic_error("Physics: the ray direction must be a finite, non-zero vector");
    Ray out;
    out.origin = ray.origin;
    out.direction = ray.direction / length;
    return out;
}

// Visits every queryable collider of the subtree in tree order.
template <class Visit>
void ForEachCollider(const GameObject& object, LayerMask mask, Visit& visit) {
    // Returning here drops the whole subtree, whereas a layer outside the mask skips just this
    // object's own colliders and its children are still visited.
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
    if (Layers::Contains(mask, object.Layer())) {
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* component = object.ComponentAt(i);
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* collider = dynamic_cast<const Collider*>(component)) visit(*collider);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) ForEachCollider(*object.Child(i), mask, visit);
}

template <class Visit>
void ForEachCollider(const World& world, LayerMask mask, Visit& visit) {
    for (size_t i = 0; i < world.RootCount(); ++i) ForEachCollider(*world.Root(i), mask, visit);
}

}  // namespace

bool Physics::Raycast(const World& world, const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    const Ray r = Normalised(ray);
    bool found = false;
    // Colliders write into a scratch hit, so the caller's `hit` changes only when a candidate is
    // accepted and keeps its old contents when nothing is found.
    RaycastHit candidate;
    auto visit = [&](const Collider& collider) {
        // Once something is hit, its distance becomes the limit: after a hit at 4 with a
        // maxDistance of 10, later colliders are asked about 4. The strict < lets the earlier of
        // two equal hits stand.
        const float limit = found ? hit.distance : maxDistance;
        if (collider.Raycast(r, limit, candidate) && (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
    };
    ForEachCollider(world, layerMask, visit);
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
    return Raycast(Runtime::Current().GetWorld(), ray, maxDistance, layerMask, hit);
}

size_t Physics::RaycastAll(const World& world, const Ray& ray, float maxDistance, LayerMask layerMask,
                           std::vector<RaycastHit>& hits) {
    const Ray r = Normalised(ray);
    // A bad direction has thrown by now, leaving the caller's old hits untouched.
    hits.clear();
    RaycastHit candidate;
    auto visit = [&](const Collider& collider) {
        if (collider.Raycast(r, maxDistance, candidate)) hits.push_back(candidate);
    };
    ForEachCollider(world, layerMask, visit);
    // Insertion sort: stable (tree order on ties) and, unlike std::stable_sort, allocation-free.
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j) std::swap(hits[j], hits[j - 1]);
    return hits.size();
}

size_t Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask, std::vector<RaycastHit>& hits) {
    return RaycastAll(Runtime::Current().GetWorld(), ray, maxDistance, layerMask, hits);
}

}  // namespace Engine
