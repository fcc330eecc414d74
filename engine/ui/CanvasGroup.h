#pragma once
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Fades and gates a whole UI subtree. The effect on an object combines every enabled group on it
// and its ancestors, nearest first, up to and including the first group that ignores its parents:
// alphas multiply, Interactable and BlocksRaycasts hold only when every such group allows them.
// Interactable is for controls to read (a pointer still reaches a non-interactable element);
// BlocksRaycasts false lets pointers pass through the subtree to whatever lies beneath.
class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
