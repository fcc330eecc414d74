#include "engine/render/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void UiDrawList::Collect(const World& world, std::vector<Item>& items) {
    items.clear();
    Canvas::RootsInDrawOrder(world, _roots);
    for (const GameObject* root : _roots) Visit(*root, 1.0f, items);
}

void UiDrawList::Visit(const GameObject& object, float parentAlpha, std::vector<Item>& items) const {
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
    // The groups on this object, nearest first, up to one that ignores its parents: the same
    // rule as CanvasGroup::EffectiveAlpha, folded top-down so each object is visited once.
    float own = 1.0f;
    bool ignoresParents = false;
    for (size_t i = 0; i < object.ComponentCount() && !ignoresParents; ++i) {
        const auto* group = dynamic_cast<const CanvasGroup*>(object.ComponentAt(i));
        if (!group || !group->IsEnabled()) continue;
        own *= group->Alpha();
        ignoresParents = group->IgnoreParentGroups();
    }
    const float alpha = ignoresParents ? own : parentAlpha * own;
    // A group that ignores its parents may bring a subtree back from alpha 0, so keep walking.
    for (size_t i = 0; i < object.ComponentCount() && alpha > 0.0f; ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(object.ComponentAt(i));
        if (graphic && graphic->IsActiveAndEnabled()) items.push_back({graphic, alpha});
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), alpha, items);
}

}  // namespace Engine
