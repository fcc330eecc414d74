/*
 * Walks the object tree depth first, parents before children, to find what to draw and through
 * which cameras. Collect lists the visible mesh renderers of one layer mask with their matrices,
 * and FindViews lists the cameras that draw into textures and returns the one for the window. Both
 * clear the caller's vector first.
 */
#include "engine/render/SceneDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

void SceneDrawList::Collect(const World& world, LayerMask mask, std::vector<Item>& items) const {
    items.clear();
    for (size_t i = 0; i < world.RootCount(); ++i) Visit(*world.Root(i), mask, items);
}

void SceneDrawList::Visit(const GameObject& object, LayerMask mask, std::vector<Item>& items) const {
    // This drops the whole subtree, while a layer outside the mask skips just this object's own
    // renderers.
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued() || object.IsUi()) return;
    if (Layers::Contains(mask, object.Layer()))
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            const auto* renderer = dynamic_cast<const MeshRenderer*>(object.ComponentAt(i));
            if (renderer && renderer->IsVisible()) items.push_back({renderer, object.GetTransform().LocalToWorldMatrix()});
        }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), mask, items);
}

void SceneDrawList::VisitCameras(const GameObject& object, std::vector<TargetView>& targets, const Camera*& firstPlain) const {
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
    const Camera* camera = nullptr;
    const CameraRenderTarget* target = nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* cam = dynamic_cast<const Camera*>(c); cam && !camera) camera = cam;
        if (auto* t = dynamic_cast<const CameraRenderTarget*>(c); t && !target) target = t;
    }
    // A camera whose target has no texture counts as plain, so it may still serve the window.
    if (camera && target && target->Texture()) targets.push_back({camera, target});
    else if (camera && !firstPlain) firstPlain = camera;
    for (size_t i = 0; i < object.ChildCount(); ++i) VisitCameras(*object.Child(i), targets, firstPlain);
}

const Camera* SceneDrawList::FindViews(const World& world, std::vector<TargetView>& targets, LayerMask& windowMask) {
    targets.clear();
    const Camera* firstPlain = nullptr;
    for (size_t i = 0; i < world.RootCount(); ++i) VisitCameras(*world.Root(i), targets, firstPlain);
    windowMask = Layers::Everything;
    // Layers picked out by a target view leave the window's mask: masks 4 and 8 clear both bits. A
    // target showing everything is passed over, as it would empty the window.
    for (const TargetView& view : targets)
        if (view.target->CullingMask() != Layers::Everything) windowMask &= ~view.target->CullingMask();
    const Camera* main = Camera::Main(world);
    if (main) {
        // A main camera that already draws into a texture gives the window to the first plain
        // camera, or to null if there is none.
        for (const TargetView& view : targets)
            if (view.camera == main) return firstPlain;
        return main;
    }
    return firstPlain;
}

}  // namespace Engine
