/*
 * One flag records whether the held material is private, so Material() clones at most once per
 * shared assignment.
 */
#include "engine/render/MeshRenderer.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Engine::Material> material) {
    _material = std::move(material);
    _ownsMaterial = false;
}

const std::shared_ptr<Engine::Material>& MeshRenderer::Material() {
    if (!_material)
        throw std::logic_error("MeshRenderer on '" + Owner().Path() + "' has no material; assign one with SetSharedMaterial first");
    if (!_ownsMaterial) {
        // The clone replaces the shared pointer, so SharedMaterial() also returns the private copy
        // from here on.
        _material = _material->Clone(_material->Name() + " (Instance)");
        _ownsMaterial = true;
    }
    return _material;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Engine::Material> material) {
    _material = std::move(material);
    _ownsMaterial = _material != nullptr;
}

bool MeshRenderer::IsVisible() const {
    // The null check on _mesh must come before its indices are read; a mesh without indices counts
    // as invisible.
    return IsActiveAndEnabled() && !Owner().IsDestroyQueued() && _mesh && _material && !_mesh->indices.empty();
}

}  // namespace Engine
