/*
 * Walks from an object up through its ancestors and folds the enabled groups it meets into one
 * alpha or one yes/no answer, computed afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

// Calls visit(group) for each group that affects `object`, nearest first.
template <class Visit>
void ForEachEffectiveGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
            // A disabled group is skipped whole, so its IgnoreParentGroups doesn't end the walk.
            if (!group || !group->IsEnabled()) continue;
            visit(*group);
            // Checked after the visit, so this group still counts: 0.5 under a parent's 0.5 gives
            // 0.25, or 0.5 if it ignores parents.
            if (group->IgnoreParentGroups()) return;
        }
    }
}

}  // namespace

// NaN would pass through clamp unchanged, so non-finite input becomes opaque.
void CanvasGroup::SetAlpha(float alpha) { _alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f; }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g.Interactable(); });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachEffectiveGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts(); });
    return blocks;
}

}  // namespace Engine
