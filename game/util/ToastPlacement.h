#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class CustomToast;

namespace Engine {
class GameObject;
}

// Keeps the toast clear of the screens' controls: while it shows, the toast (on its object, a UI
// object anchored to the bottom centre of its canvas) stands at its authored height unless a
// visible button or joystick lies under it there; then it climbs in steps to the lowest height
// where none does (where it covers the least when no height is free). Where it stands is chosen
// again whenever a control comes under it, so a screen that opens beneath a toast pushes it away.
class ToastPlacement : public Engine::Component {
public:
    static constexpr float StepUnits = 24.0f;
    static constexpr float EdgeMarginUnits = 16.0f;

    void SetToast(CustomToast* toast) { _toast = toast; }
    void Awake() override;
    void LateUpdate() override;

    // The toast's rect if it stood with its pivot at height `anchoredY`, on the canvas.
    Engine::Rect RectAt(float anchoredY) const;

private:
    // How much of the visible controls the rect covers (canvas units squared).
    float CoveredArea(const Engine::Rect& rect) const;
    void CollectControls();

    Engine::Handle<CustomToast> _toast;
    float _authoredY = 0.0f;
    std::vector<Engine::Rect> _controls;  // reused between frames: showing a toast allocates once
};
