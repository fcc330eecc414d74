/*
 * Turns one finger's position into a clamped direction, moves a knob to show it and writes the
 * same direction to two input axes. A pointer-down claims _finger, Update then polls that finger,
 * and a lift or a disable goes through Release, which gives it up. _stick keeps the clamped
 * direction, so the knob can be placed again whenever the radius or the knob changes.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace Engine {

namespace {
// Keeps a value inside the unit circle, direction unchanged.
Vector2 ClampToUnit(Vector2 value) {
    // Dividing only above length 1 keeps a zero vector away from the division; (3, 4) becomes
    // (0.6, 0.8).
    const float length = glm::length(value);
    return length > 1.0f ? value / length : value;
}
}  // namespace

float Joystick::Radius() const {
    if (_radius > 0.0f) return _radius;
    const RectTransform* rect = Owner().GetRectTransform();
    if (!rect) return 0.0f;
    const Vector2 size = rect->Size();
    return std::max(0.0f, std::min(size.x, size.y) * 0.5f);
}

void Joystick::SetRadius(float radius) {
    if (radius < 0.0f) throw std::logic_error("Joystick::SetRadius: give a radius of 0 (the base's size) or more");
    _radius = radius;
    // _stick is a fraction of the radius, so the knob has to move too: at 0.5, a radius going from
    // 40 to 80 takes it from 20 to 40 units.
    SetStickPosition(_stick.x, _stick.y);
}

void Joystick::SetKnob(GameObject* knob) {
    if (knob && !knob->GetRectTransform()) throw std::logic_error("Joystick::SetKnob: the knob must be a UI object");
    _knob = knob;
    SetStickPosition(_stick.x, _stick.y);
}

void Joystick::SetStickPosition(float horizontal, float vertical) {
    _stick = ClampToUnit({horizontal, vertical});
    if (GameObject* knob = _knob.Get()) {
        const float radius = Radius();
        // Canvas y runs down, the stick's vertical up.
        knob->GetRectTransform()->SetAnchoredPosition({_stick.x * radius, -_stick.y * radius});
    }
}

void Joystick::Awake() {
    if (!Owner().GetRectTransform()) throw std::logic_error("Joystick on '" + Owner().Path() + "': put it on a UI object");
    if (!_knob) SetKnob(Owner().Find("knob"));
}

void Joystick::OnPointerDown(const PointerEventData& eventData) {
    // The finger that holds the stick keeps it; a second one on the base is ignored until Release.
    if (_finger >= 0 || !IsActiveAndEnabled()) return;
    _finger = eventData.finger;
    FollowFinger(eventData.canvasPosition);
}

void Joystick::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.finger == _finger) Release();
}

void Joystick::Update() {
    if (_finger < 0) return;
    const InputSystem& input = Runtime::Current().Input();
    if (!input.IsFingerDown(_finger)) {
        Release();
        return;
    }
    FollowFinger(input.FingerPosition(_finger));
}

void Joystick::OnDisable() {
    // A stick nobody holds leaves the axes as they are.
    if (_finger >= 0) Release();
}

void Joystick::FollowFinger(Vector2 canvasPoint) {
    const RectTransform& rect = *Owner().GetRectTransform();
    const float radius = Radius();
    if (radius <= 0.0f) {
        WriteAxes(Vector2(0.0f));
        return;
    }
    // The offset is measured on the canvas; the knob moves in the base's own (unscaled) units.
    const Rect area = rect.CanvasRect();
    const Vector2 size = rect.Size();
    // A base 100 wide drawn 150 wide gives 1.5, so a finger 60 canvas units off centre is 40 local
    // units off, or 0.8 of a radius of 50.
    const float canvasPerLocal = size.x > 0.0f ? area.width / size.x : 1.0f;
    const Vector2 offset = (canvasPoint - area.Center()) / (canvasPerLocal > 0.0f ? canvasPerLocal : 1.0f);
    const Vector2 onScreen = ClampToUnit(offset / radius);
    SetStickPosition(onScreen.x, -onScreen.y);
    WriteAxes(_stick);
}

void Joystick::WriteAxes(Vector2 value) {
    if (!Runtime::HasCurrent()) return;
    InputSystem& input = Runtime::Current().Input();
    input.SetAxis(HorizontalAxis, value.x);
    input.SetAxis(VerticalAxis, value.y);
}

void Joystick::Release() {
    _finger = -1;
    SetStickPosition(0.0f, 0.0f);
    WriteAxes(Vector2(0.0f));
}

}  // namespace Engine
