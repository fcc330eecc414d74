#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"

namespace Engine {

class Camera;
class CameraRenderTarget;
class GameObject;
class MeshRenderer;
class World;

// What the 3D pass draws: every visible MeshRenderer on the given layers with its world matrix,
// in tree order, and the cameras that draw (the window's and those with a render target).
// Every list is rewritten in place, reusing its capacity.
class SceneDrawList {
public:
    struct Item {
        const MeshRenderer* renderer;
        Matrix4 localToWorld;
    };
    struct TargetView {
        const Camera* camera;
        const CameraRenderTarget* target;
    };

    void Collect(const World& world, LayerMask mask, std::vector<Item>& items) const;

    // The camera that draws into the window: Camera::Main unless that one renders into a texture,
    // then the first active camera without a render target; null when there is none. Also lists
    // the active cameras with a render target and the layers the window's camera leaves to them.
    const Camera* FindViews(const World& world, std::vector<TargetView>& targets, LayerMask& windowMask);

private:
    void Visit(const GameObject& object, LayerMask mask, std::vector<Item>& items) const;
    void VisitCameras(const GameObject& object, std::vector<TargetView>& targets, const Camera*& firstPlain) const;
};

}  // namespace Engine
