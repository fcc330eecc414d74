#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class Graphic;

// A tappable control. While a finger is down on it the button shows pressed (it shrinks to
// PressedScale and its target graphic darkens); OnClick is raised when that finger is released
// over it. A button that is not interactable, by its own flag or a CanvasGroup above it, neither
// shows pressed nor clicks. The pressed look runs on real time, so it also works while paused.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float PressDurationSec = 0.08f;
    static constexpr float PressedBrightness = 0.8f;

    Event<> OnClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every CanvasGroup above it allow input.
    bool IsInteractable() const;
    bool IsPressed() const { return _finger >= 0; }

    // The graphic darkened while pressed: the first Graphic on the object unless one is set.
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
    Graphic* TargetGraphic() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void ShowPressed(bool pressed);

    bool _interactable = true;
    int _finger = -1;  // the finger holding the button, -1 when none
    bool _lookPressed = false;
    Color _normalColor{};
    Vector3 _normalScale{1.0f};
    Handle<Graphic> _target;
    TweenHandle _scaleTween;
};

}  // namespace Engine
