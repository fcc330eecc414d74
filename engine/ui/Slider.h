#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace Engine {

class GameObject;

// A horizontal value control: a value between MinValue and MaxValue (0..1 by default), shown by
// a fill rectangle stretched from the left edge to the value and a handle placed at it. A finger
// that goes down on the slider sets the value from its position and drags it until released.
// OnValueChanged gets the new value each time it changes, by drag or by SetValue.
class Slider : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamped to the range; notifies only when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Throws std::logic_error unless minValue < maxValue. The value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool IsDragging() const { return _finger >= 0; }

    // UI children that show the value; either may be absent.
    void SetFillRect(GameObject* fill);
    void SetHandleRect(GameObject* handle);

    // The value a finger at this canvas point stands for.
    float ValueAtCanvasPoint(Vector2 canvasPoint) const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(float value, bool notify);
    void UpdateVisuals();

    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _interactable = true;
    int _finger = -1;
    Handle<GameObject> _fill;
    Handle<GameObject> _handle;
};

}  // namespace Engine
