/*
 * Derives a light's direction from its object's rotation, sets that rotation from a direction, and
 * finds the world's first usable light. The direction is not stored separately, so turning the
 * object by other means turns the light as well.
 */
#include "engine/render/DirectionalLight.h"

#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include <glm/gtx/quaternion.hpp>

namespace Engine {

Vector3 DirectionalLight::Direction() const { return glm::normalize(GetTransform().Rotation() * Vector3(0.0f, 0.0f, -1.0f)); }

void DirectionalLight::SetDirection(Vector3 worldDirection) {
    if (!(glm::length(worldDirection) > 0.0f)) throw std::logic_error("DirectionalLight::SetDirection needs a non-zero direction");
    // glm::rotation expects unit vectors, hence the normalising first.
    const Vector3 d = glm::normalize(worldDirection);
    // The shortest turn from -Z onto d.
    GetTransform().SetRotation(glm::rotation(Vector3(0.0f, 0.0f, -1.0f), d));
}

namespace {

// Checks an object's own components before its children, so a parent's light wins over a child's.
// An inactive or dying object hides the lights beneath it.
DirectionalLight* FindLight(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* light = dynamic_cast<DirectionalLight*>(object.ComponentAt(i)); light && light->IsActiveAndEnabled()) return light;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (DirectionalLight* light = FindLight(*object.Child(i))) return light;
    return nullptr;
}

}  // namespace

DirectionalLight* DirectionalLight::Main(const World& world) {
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (DirectionalLight* light = FindLight(*world.Root(i))) return light;
    return nullptr;
}

}  // namespace Engine
