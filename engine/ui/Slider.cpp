/*
 * Maps a finger's horizontal position to a value in a range and shows that value through the
 * anchors of two optional objects. Drags, setters and range changes all end in Apply, which
 * clamps, stores, redraws and then notifies. _finger ties a drag to the finger that began it, and
 * Update follows that finger until it lifts or the control stops being interactable.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

void Slider::SetValue(float value) { Apply(value, true); }

void Slider::SetValueWithoutNotify(float value) { Apply(value, false); }

void Slider::SetRange(float minValue, float maxValue) {
    // Written as a negation so that NaN is refused too; a range wider than zero is what lets
    // NormalizedValue divide.
    if (!(minValue < maxValue)) throw std::logic_error("Slider::SetRange: give minValue < maxValue");
    _minValue = minValue;
    _maxValue = maxValue;
    // A value of 0.9 under a new range of 0 to 0.5 becomes 0.5 and notifies. One that still fits
    // sends nothing, but its visuals move, since its fraction of the range has changed.
    Apply(_value, true);
}

float Slider::NormalizedValue() const { return (_value - _minValue) / (_maxValue - _minValue); }

void Slider::SetNormalizedValue(float normalized) { SetValue(_minValue + std::clamp(normalized, 0.0f, 1.0f) * (_maxValue - _minValue)); }

void Slider::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Switching off ends a drag at once and leaves the value where it was.
    if (!interactable) _finger = -1;
}

bool Slider::IsInteractable() const { return _interactable && CanvasGroup::EffectiveInteractable(Owner()); }

void Slider::SetFillRect(GameObject* fill) {
    if (fill && !fill->GetRectTransform()) throw std::logic_error("Slider::SetFillRect: the fill must be a UI object");
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(GameObject* handle) {
    if (handle && !handle->GetRectTransform()) throw std::logic_error("Slider::SetHandleRect: the handle must be a UI object");
    _handle = handle;
    UpdateVisuals();
}

float Slider::ValueAtCanvasPoint(Vector2 canvasPoint) const {
    const RectTransform* rect = Owner().GetRectTransform();
    if (!rect) throw std::logic_error("Slider: put the slider on a UI object");
    const Rect area = rect->CanvasRect();
    // With the left edge at 100 and a width of 200, x 150 gives 0.25, or 2.5 in a range of 0 to
    // 10. Points beyond an edge give that end's value, and a zero width gives the minimum.
    const float t = area.width > 0.0f ? std::clamp((canvasPoint.x - area.x) / area.width, 0.0f, 1.0f) : 0.0f;
    return _minValue + t * (_maxValue - _minValue);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    if (_finger >= 0 || !IsInteractable()) return;
    // Claimed before the value is set, so a listener already sees IsDragging() as true.
    _finger = eventData.finger;
    SetValue(ValueAtCanvasPoint(eventData.canvasPosition));
}

void Slider::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.finger == _finger) _finger = -1;
}

void Slider::Update() {
    if (_finger < 0) return;
    const InputSystem& input = Runtime::Current().Input();
    // Checked again at each update because a canvas group can turn interaction off in the middle
    // of a drag.
    if (!input.IsFingerDown(_finger) || !IsInteractable()) {
        _finger = -1;
        return;
    }
    SetValue(ValueAtCanvasPoint(input.FingerPosition(_finger)));
}

void Slider::OnDisable() { _finger = -1; }

void Slider::Apply(float value, bool notify) {
    const float clamped = std::clamp(value, _minValue, _maxValue);
    // Compared after clamping, so dragging on past an end does not keep notifying.
    const bool changed = clamped != _value;
    _value = clamped;
    UpdateVisuals();
    // Comes last, so a listener sees the new value and visuals, and one that sets the same value
    // again starts no loop.
    if (changed && notify) OnValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (GameObject* fill = _fill.Get()) {
        RectTransform& rect = *fill->GetRectTransform();
        // The fill spans from 0 to t, while the handle below has both x anchors at t; the vertical
        // anchors stay as they were set.
        rect.SetAnchors({0.0f, rect.AnchorMin().y}, {t, rect.AnchorMax().y});
    }
    if (GameObject* handle = _handle.Get()) {
        RectTransform& rect = *handle->GetRectTransform();
        rect.SetAnchors({t, rect.AnchorMin().y}, {t, rect.AnchorMax().y});
    }
}

}  // namespace Engine
