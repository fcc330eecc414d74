#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class Mesh;
class Material;
class MeshDetailLevels;

// Draws a mesh with a material at its object's transform, while the object is active in the
// hierarchy and the component enabled.
//
// Shared versus own material: SharedMaterial() is the material as assigned, possibly used by many
// renderers; changing it changes them all. Material() gives this renderer a private copy the first
// time it is called (named after the original plus " (Instance)") and returns that copy from then
// on, so one bubble can be tinted alone. Assigning a shared material drops the private copy.
class MeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    const std::shared_ptr<Engine::Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Engine::Material> material);
    // This renderer's own material, cloned from the shared one on first access. Throws
    // std::logic_error when no material has been assigned.
    const std::shared_ptr<Engine::Material>& Material();
    // Makes `material` this renderer's own (it is not copied again by Material()).
    void SetMaterial(std::shared_ptr<Engine::Material> material);
    bool HasOwnMaterial() const { return _ownsMaterial; }

    // Coarser copies of the mesh the renderer may draw when it shows small (null: always the mesh).
    const std::shared_ptr<const MeshDetailLevels>& DetailLevels() const { return _detailLevels; }
    void SetDetailLevels(std::shared_ptr<const MeshDetailLevels> levels) { _detailLevels = std::move(levels); }

    // Whether this renderer draws at all this frame.
    bool IsVisible() const;

private:
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<const MeshDetailLevels> _detailLevels;
    std::shared_ptr<Engine::Material> _material;
    bool _ownsMaterial = false;
};

}  // namespace Engine
