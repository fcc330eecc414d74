#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

// Keeps a camera's view of the board the same on every screen shape. It works from the shape of
// the canvas (World::CanvasSize, the same ratio as the screen's pixels) and the field of view
// the camera had when it started, which is taken as authored for a 720x1280 screen.
// WidthOrHeight 0 keeps the horizontal view of 720x1280 on every shape, 1 keeps the authored
// vertical view, values between blend. minHeight (canvas units, set through SetImageSize)
// widens the vertical view as if the screen were that much taller, for a reserved bottom zone.
// Our cameras are perspective only, so the orthographic branch has nothing to act on.
class CameraConstantWidth : public Engine::Component {
public:
    static constexpr float _backHeightMultiplier = 1.15f;
    static constexpr Engine::Vector2 DefaultResolution{720.0f, 1280.0f};

    void Start() override;
    void LateUpdate() override;

    // minHeight = 1.15 x size when size > 0, else 0; applied from the next frame.
    void SetImageSize(float size);

    // The vertical field of view (degrees) for a canvas of this size, from the values taken at
    // start: the rule applied every frame, open for tests and for framing a board ahead of time.
    float FieldOfViewFor(Engine::Vector2 canvasSize) const;

    float WidthOrHeight = 0.0f;     // 0 to 1, authored
    float WidthOrHeightIOs = 1.0f;  // authored, not read
    Engine::Handle<Engine::Camera> componentCamera;
    float minHeight = 0.0f;

    float HorizontalFov() const { return horizontalFov; }
    float InitialFov() const { return initialFov; }

private:
    float _oldMinHeight = 0.0f;
    float initialSize = 0.0f;  // an orthographic camera's size; none of ours is orthographic
    float targetAspect = DefaultResolution.x / DefaultResolution.y;
    float initialFov = 0.0f;
    float horizontalFov = 120.0f;  // until start
    bool _started = false;
};
