#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// An axis-aligned box in the object's local space (so it turns and scales with the object).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(Vector3 center, Vector3 size);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    // Full edge lengths; throws std::logic_error for a negative or non-finite edge.
    void SetSize(Vector3 size);

protected:
    bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& localNormal) const override;
    void LocalBounds(Vector3& center, float& radius) const override;

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

}  // namespace Engine
