/*
 * Tracks the one finger holding the button and turns pointer events into a pressed look and a
 * click. The handlers update _finger and call ShowPressed, which alone changes colour and scale.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable) {
        ShowPressed(false);
        _finger = -1;
    }
}

bool Button::IsInteractable() const { return _interactable && CanvasGroup::EffectiveInteractable(Owner()); }

Graphic* Button::TargetGraphic() const {
    // A set target that no longer exists yields null here, so the lookup falls back to the
    // object's own Graphic.
    if (Graphic* target = _target.Get()) return target;
    return Owner().GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData& eventData) {
    // While one finger holds the button, a second is ignored.
    if (_finger >= 0 || !IsInteractable()) return;
    _finger = eventData.finger;
    ShowPressed(true);
}

void Button::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.finger != _finger) return;
    _finger = -1;
    ShowPressed(false);
}

void Button::OnPointerEnter(const PointerEventData& eventData) {
    if (eventData.finger == _finger && IsInteractable()) ShowPressed(true);
}

void Button::OnPointerExit(const PointerEventData& eventData) {
    // Only the look is dropped; _finger stays, so sliding back in shows pressed again.
    if (eventData.finger == _finger) ShowPressed(false);
}

void Button::OnPointerClick(const PointerEventData&) {
    // The input system sends clicks only for a release over the object that took the press.
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

void Button::OnDisable() {
    _finger = -1;
    ShowPressed(false);
}

void Button::ShowPressed(bool pressed) {
    // Without this a repeated press would save the darkened colour as normal: 1.0 dims to 0.8,
    // then to 0.64.
    if (pressed == _lookPressed) return;
    _lookPressed = pressed;
    Transform& transform = GetTransform();
    if (pressed) {
        _normalScale = transform.LocalScale();
        if (Graphic* graphic = TargetGraphic()) {
            _normalColor = graphic->GetColor();
            graphic->SetColor({_normalColor.r * PressedBrightness, _normalColor.g * PressedBrightness, _normalColor.b * PressedBrightness, _normalColor.a});
        }
    } else if (Graphic* graphic = TargetGraphic()) {
        graphic->SetColor(_normalColor);
    }
    // Stops the previous scale tween, or two would write the same scale.
    _scaleTween.Kill();
    const Vector3 end = pressed ? _normalScale * PressedScale : _normalScale;
    // A tween dies with its owner's deactivation, so the scale is set at once.
    if (!IsActiveAndEnabled()) {
        transform.SetLocalScale(end);
        return;
    }
    _scaleTween = Tweens::DoScale(transform, end, PressDurationSec);
    _scaleTween.SetUpdate(true).SetEase(Ease::OutQuad);
}

}  // namespace Engine
