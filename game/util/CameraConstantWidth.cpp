/*
 * Fits a perspective camera's vertical field of view to the canvas shape. Start reads the camera's
 * authored angle and derives the matching horizontal angle, which must happen before
 * FieldOfViewFor gives meaningful results. LateUpdate then reapplies the rule every frame, so
 * canvas changes are followed without any event.
 */
#include "game/util/CameraConstantWidth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace {

constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;
// The camera refuses a field of view outside (0, 180) degrees; a degenerate canvas could ask for it.
constexpr float MinFovDeg = 1.0f;
constexpr float MaxFovDeg = 179.0f;

}  // namespace

void CameraConstantWidth::Start() {
    if (!componentCamera) componentCamera = Engine::Handle<Engine::Camera>(Owner().GetComponent<Engine::Camera>());
    Engine::Camera* camera = componentCamera.Get();
    if (!camera) throw std::logic_error("CameraConstantWidth: put it on an object with a Camera, or set componentCamera before it starts");
    _oldMinHeight = 0.0f;
    targetAspect = DefaultResolution.x / DefaultResolution.y;
    initialFov = camera->FieldOfViewDeg();
    // Half-angle tangents scale with the aspect, the angles do not: 60 degrees vertical at 0.5625
    // gives about 36 horizontal.
    horizontalFov = 2.0f * std::atan(std::tan(initialFov * Deg2Rad / 2.0f) * targetAspect) * Rad2Deg;
    _started = true;
    LateUpdate();  // the first drawn frame already has the fitted view
}

float CameraConstantWidth::FieldOfViewFor(Engine::Vector2 canvasSize) const {
    // Written as a negated test so that NaN sizes also fall back to the authored angle, and the
    // divisions below never see zero.
    if (!(canvasSize.x > 0.0f && canvasSize.y + _oldMinHeight > 0.0f)) return initialFov;
    const float w = std::clamp(WidthOrHeight, 0.0f, 1.0f);
    // The inverse of the conversion in Start: 36 degrees horizontal on a 720x1440 canvas gives
    // about 66 vertical.
    const float v = 2.0f * std::atan(std::tan(horizontalFov * Deg2Rad / 2.0f) / (canvasSize.x / (_oldMinHeight + canvasSize.y))) * Rad2Deg;
    return std::clamp(v + w * (initialFov - v), MinFovDeg, MaxFovDeg);
}

void CameraConstantWidth::LateUpdate() {
    if (!_started) return;
    Engine::Camera* camera = componentCamera.Get();
    if (!camera) return;
    camera->SetFieldOfViewDeg(FieldOfViewFor(GetWorld().CanvasSize()));
    // Copied after the view is set, so a new minHeight takes effect one LateUpdate later.
    if (_oldMinHeight != minHeight) _oldMinHeight = minHeight;
}

void CameraConstantWidth::SetImageSize(float size) { minHeight = size > 0.0f ? _backHeightMultiplier * size : 0.0f; }
