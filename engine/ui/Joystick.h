#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace Engine {

class GameObject;

// An on-screen stick. It sits on a round base (a UI object with a Graphic that takes pointers); a
// finger going down on the base grabs the knob (a UI child of the base, anchored at its centre),
// which then follows the finger but stays within Radius of the centre. While dragged it writes the
// InputSystem axes HorizontalAxis and VerticalAxis as the knob's offset over Radius, each -1..1,
// up on screen being +1 vertical (canvas y runs down). Lifting the finger, or disabling the
// component or its object, returns the knob to the centre and both axes to 0.
class Joystick : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr const char* HorizontalAxis = "Horizontal";
    static constexpr const char* VerticalAxis = "Vertical";

    // Canvas units; 0 (the default) uses half the base's smaller side.
    float Radius() const;
    // Throws std::logic_error for a negative radius.
    void SetRadius(float radius);

    // Throws std::logic_error when the knob is no UI object.
    void SetKnob(GameObject* knob);
    GameObject* Knob() const { return _knob.Get(); }

    // Puts the knob at (horizontal, vertical) of the radius (clamped to the unit circle, up = +1);
    // the axes are not touched.
    void SetStickPosition(float horizontal, float vertical);
    Vector2 StickPosition() const { return _stick; }

    bool IsDragging() const { return _finger >= 0; }

    // Takes the child "knob" when no knob was set.
    void Awake() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    void FollowFinger(Vector2 canvasPoint);
    void WriteAxes(Vector2 value);
    void Release();

    Handle<GameObject> _knob;
    float _radius = 0.0f;
    Vector2 _stick{0.0f};
    int _finger = -1;
};

}  // namespace Engine
