/*
 * Moves a UI panel to the anchored position of a State, either as a tween or in one jump. Both
 * ways first kill the tween running on the same RectTransform, so that an older move cannot keep
 * pulling the panel away.
 */
#include "game/ui/framework/AnimationObject.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Common::BaseLogic::UISystem::MainScreen::GUIElements {

void AnimationObject::Awake() { Rect(); }

// Looked up on first use and then cached, so moves also work before Awake has run.
Engine::RectTransform& AnimationObject::Rect() {
    if (!_rectTransform) {
        _rectTransform = Owner().GetRectTransform();
        if (!_rectTransform) throw std::logic_error("AnimationObject on '" + Owner().Path() + "': put it on a UI object");
    }
    return *_rectTransform;
}

void AnimationObject::SetState(const State& state) {
    Engine::RectTransform& rect = Rect();
    Engine::Tweens::Kill(&rect);
    // The tween may finish after this component is gone; the handle lets its callback notice that.
    const Engine::Handle<AnimationObject> me(this);
    Engine::Tweens::DoAnchorPos(rect, state.LocalPosition(), state.MoveDuration()).SetEase(state.Ease()).OnComplete([me] {
        if (me && me->OnComplete) me->OnComplete();
    });
}

void AnimationObject::SetStateForce(const State& state) {
    Engine::RectTransform& rect = Rect();
    Engine::Tweens::Kill(&rect);
    rect.SetAnchoredPosition(state.LocalPosition());
}

}  // namespace Common::BaseLogic::UISystem::MainScreen::GUIElements
