#pragma once
#include "engine/physics/Collider.h"

namespace Engine {

// A sphere in the object's local space.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(Vector3 center, float radius);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    float Radius() const { return _radius; }
    // Throws std::logic_error for a negative or non-finite radius.
    void SetRadius(float radius);

protected:
    bool IntersectLocal(Vector3 origin, Vector3 direction, float& t, Vector3& localNormal) const override;
    void LocalBounds(Vector3& center, float& radius) const override;

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

}  // namespace Engine
