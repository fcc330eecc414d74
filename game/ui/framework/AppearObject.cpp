/*
 * Slides a panel in and out and can fade it along the way. Appear and Hide share Move for the
 * position and Fade for the opacity, two independent tweens keyed by the RectTransform and the
 * CanvasGroup, so each is killed and replaced on its own. The user's callback hangs on the move,
 * while touches are given back at the end of a fade-in.
 */
#include "game/ui/framework/AppearObject.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/CanvasGroupFade.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// Called for its check alone: a wrongly placed component fails here and not at the first move.
void AppearObject::Awake() { Rect(); }

Engine::RectTransform& AppearObject::Rect() {
    if (!_rectTransform) {
        _rectTransform = Owner().GetRectTransform();
        if (!_rectTransform) throw std::logic_error("AppearObject on '" + Owner().Path() + "': put it on a UI object");
    }
    return *_rectTransform;
}

// A group set through SetCanvasGroup wins; otherwise the object's own is found and remembered. May
// return null.
Engine::CanvasGroup* AppearObject::Group() {
    if (!_canvasGroup) _canvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
    return _canvasGroup.Get();
}

void AppearObject::Init(float duration, std::function<void(bool)> onComplete) {
    // The duration is checked first, so a negative one throws before the old callback is replaced.
    SetMoveDuration(duration);
    _onComplete = std::move(onComplete);
}

void AppearObject::SetMoveDuration(float durationSec) {
    if (durationSec < 0.0f) throw std::logic_error("AppearObject::SetMoveDuration: give a duration of 0 s or more");
    _moveDuration = durationSec;
}

void AppearObject::SetCanvasGroup(Engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

float AppearObject::Alpha() const {
    // Repeats the fallback of Group() without caching the result, because this method is const.
    const Engine::CanvasGroup* group = _canvasGroup ? _canvasGroup.Get() : Owner().GetComponent<Engine::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

void AppearObject::Appear(bool changeAlpha, bool setSiblingIndex) {
    Move(_showLocalPosition, true);
    // With the default 0.5 s move the fade takes 0.5 * 0.8 = 0.4 s, so the panel is opaque and
    // touchable shortly before it stops.
    if (changeAlpha) Fade(1.0f, _moveDuration * FadeShare, true);
    if (setSiblingIndex) Owner().SetAsLastSibling();
}

void AppearObject::Hide(bool changeAlpha) {
    // Done before the move starts, so that a panel on its way out cannot be pressed.
    if (Engine::CanvasGroup* group = Group()) group->SetBlocksRaycasts(false);
    Move(_hideLocalPosition, false);
    if (changeAlpha) Fade(0.0f, _moveDuration * FadeShare, false);
}

void AppearObject::HideForce(bool changeAlpha) {
    Engine::CanvasGroup* group = Group();
    if (group) group->SetBlocksRaycasts(false);
    Engine::RectTransform& rect = Rect();
    Engine::Tweens::Kill(&rect);
    rect.SetAnchoredPosition(_hideLocalPosition);
    if (changeAlpha && group) {
        // The fade is a separate tween from the move; left running, it would overwrite the alpha
        // set next.
        Engine::Tweens::Kill(group);
        group->SetAlpha(0.0f);
    }
}

void AppearObject::Move(Engine::Vector2 target, bool appearing) {
    Engine::RectTransform& rect = Rect();
    Engine::Tweens::Kill(&rect);
    const Engine::Handle<AppearObject> me(this);
    Engine::Tweens::DoAnchorPos(rect, target, _moveDuration).SetEase(Engine::Ease::Linear).SetUpdate(true).OnComplete([me, appearing] {
        if (me && me->_onComplete) me->_onComplete(appearing);
    });
}

void AppearObject::Fade(float alpha, float durationSec, bool allowTouchesAtEnd) {
    Engine::CanvasGroup* group = Group();
    if (!group) return;
    Engine::Tweens::Kill(group);
    // The group may belong to another object than this component, so its own lifetime is what the
    // callback has to check.
    const Engine::Handle<Engine::CanvasGroup> g(group);
    CanvasGroupFade::To(*group, alpha, durationSec).SetEase(Engine::Ease::Linear).SetUpdate(true).OnComplete([g, allowTouchesAtEnd] {
        if (g && allowTouchesAtEnd) g->SetBlocksRaycasts(true);
    });
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
