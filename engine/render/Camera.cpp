/*
 * Turns a camera's transform, field of view, clip planes and view scale into matrices, pointer
 * rays and canvas points, and finds a world's main camera. The projection matrix, ScreenPointToRay
 * and WorldToCanvasPoint each apply the same view scale about the top centre, so a change to that
 * mapping has to be made in all three, and in ToView for canvas rectangles. Position and rotation
 * are read from the transform on each call; no matrix is cached.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

bool IsMainCamera(const Camera& camera) {
    const std::string& name = camera.Owner().Name();
    return camera.IsMainTagged() || name == "Main Camera" || name == "MainCamera";
}

// Depth-first in tree order; stops at the first main camera, remembering the first camera seen.
bool FindCamera(const GameObject& object, Camera*& first, Camera*& main) {
    // An inactive or dying object hides its whole subtree, cameras on active children included.
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return false;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* camera = dynamic_cast<Camera*>(component)) {
            // `first` carries over between roots, so the fallback is the first usable camera of
            // the whole walk rather than of the last root.
            if (!first) first = camera;
            if (IsMainCamera(*camera)) {
                main = camera;
                return true;
            }
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (FindCamera(*object.Child(i), first, main)) return true;
    return false;
}

float Aspect(Vector2 canvasSize) {
    // The negated comparisons also reject NaN, which a plain <= 0 test would let through.
    if (!(canvasSize.x > 0.0f) || !(canvasSize.y > 0.0f))
        throw std::logic_error("Camera: the canvas size must be positive (pass World::CanvasSize())");
    return canvasSize.x / canvasSize.y;
}

}  // namespace

void Camera::SetFieldOfViewDeg(float degrees) {
    // Both ends are excluded because the tangent of half the angle is 0 at 0 degrees and grows
    // without bound towards 180.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::logic_error("Camera::SetFieldOfViewDeg: the vertical field of view must lie between 0 and 180 degrees");
    _fieldOfViewDeg = degrees;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // A finite far plane above the near one makes the near one finite too. Both are checked before
    // either is stored, so a throw leaves the old pair in place.
    if (!(nearClip > 0.0f && farClip > nearClip && std::isfinite(farClip)))
        throw std::logic_error("Camera::SetClipPlanes: needs 0 < near < far, both finite");
    _nearClip = nearClip;
    _farClip = farClip;
}

Camera* Camera::Main(const World& world) {
    Camera* first = nullptr;
    Camera* main = nullptr;
    for (size_t i = 0; i < world.RootCount() && !main; ++i) FindCamera(*world.Root(i), first, main);
    return main ? main : first;
}

Camera* Camera::Main() { return Main(Runtime::Current().GetWorld()); }

Vector3 Camera::ViewDirection() const { return glm::normalize(GetTransform().Rotation() * Vector3(0.0f, 0.0f, -1.0f)); }

void Camera::LookAt(Vector3 target, Vector3 up) {
    const Vector3 eye = GetTransform().Position();
    // With the target at the eye there is no direction to look in, so the rotation stays as it
    // was.
    if (glm::length(target - eye) <= 0.0f) return;
    // glm::lookAt builds the view matrix; the camera's rotation is its inverse.
    const Matrix4 view = glm::lookAt(eye, target, up);
    // The upper 3x3 of the view matrix is a pure rotation, so its transpose is its inverse.
    GetTransform().SetRotation(glm::normalize(glm::quat_cast(glm::transpose(glm::mat3(view)))));
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(glm::normalize(t.Rotation()));
    return glm::inverse(cameraToWorld);
}

void Camera::SetViewScale(float scale) {
    if (!(scale > 0.0f && scale <= 1.0f)) throw std::logic_error("Camera::SetViewScale: the scale must lie in (0, 1]; 1 draws the whole screen");
    _viewScale = scale;
}

Rect Camera::ToView(const Rect& canvasRect, Vector2 canvasSize) const {
    const float s = _viewScale;
    const float cx = canvasSize.x * 0.5f;
    // On a canvas 100 wide at scale 0.8, x = 0 moves to 50 - 50 * 0.8 = 10, while y = 0 stays at
    // the top.
    return {cx + (canvasRect.x - cx) * s, canvasRect.y * s, canvasRect.width * s, canvasRect.height * s};
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    const Matrix4 projection = glm::perspective(glm::radians(_fieldOfViewDeg), aspect, _nearClip, _farClip);
    if (_viewScale == 1.0f) return projection;
    // Scaled about the top centre in normalised device coordinates: x' = s x, y' = s y + (1 - s).
    const Matrix4 toView = glm::translate(Matrix4(1.0f), Vector3(0.0f, 1.0f - _viewScale, 0.0f)) * glm::scale(Matrix4(1.0f), Vector3(_viewScale, _viewScale, 1.0f));
    // Applied after the projection, the shift is multiplied by w and so survives the perspective
    // divide as a constant. At scale 0.8 the bottom edge y = -1 lands on -0.8 + 0.2 = -0.6 and the
    // top edge stays at 1.
    return toView * projection;
}

Ray Camera::ScreenPointToRay(Vector2 canvasPoint, Vector2 canvasSize) const {
    const float aspect = Aspect(canvasSize);
    const float tanHalf = std::tan(glm::radians(_fieldOfViewDeg) * 0.5f);
    const float ndcX = (canvasPoint.x / canvasSize.x * 2.0f - 1.0f) / _viewScale;
    // Undoes the view scale: at scale 0.8 a point 80% down the canvas gives (1 - 1.6 - 0.2) / 0.8
    // = -1, the bottom edge of the scaled picture.
    const float ndcY = (1.0f - canvasPoint.y / canvasSize.y * 2.0f - (1.0f - _viewScale)) / _viewScale;
    // In camera space the point lies on the plane z = -1 scaled to the near plane.
    const Vector3 local{ndcX * tanHalf * aspect, ndcY * tanHalf, -1.0f};
    const Transform& t = GetTransform();
    const Quaternion rotation = glm::normalize(t.Rotation());
    // `local` has a depth of 1, so multiplying by the near distance puts the origin on the near
    // plane; the Ray constructor normalises the direction.
    return Ray(t.Position() + rotation * (local * _nearClip), rotation * local);
}

float Camera::DistanceToFarPlane(const Ray& ray) const {
    const float along = glm::dot(ray.direction, ViewDirection());
    // A ray running sideways or backwards never gets closer to the far plane.
    if (along <= 0.0f) return 0.0f;
    const float originDepth = glm::dot(ray.origin - GetTransform().Position(), ViewDirection());
    // The ray starts at the near plane, not at the eye, so that depth comes off first: with planes
    // at 0.3 and 1000 the central ray reaches 999.7, and slanted rays reach further.
    return (_farClip - originDepth) / along;
}

Vector3 Camera::WorldToCanvasPoint(Vector3 world, Vector2 canvasSize) const {
    const float aspect = Aspect(canvasSize);
    const float tanHalf = std::tan(glm::radians(_fieldOfViewDeg) * 0.5f);
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(glm::normalize(t.Rotation())) * (world - t.Position());
    const float depth = -local.z;
    // Returning early avoids dividing by a zero depth and mirroring points that lie behind the
    // camera.
    if (depth <= 0.0f) return {0.0f, 0.0f, depth};
    const float ndcX = local.x / (depth * tanHalf * aspect) * _viewScale;
    const float ndcY = local.y / (depth * tanHalf) * _viewScale + (1.0f - _viewScale);
    return {(ndcX + 1.0f) * 0.5f * canvasSize.x, (1.0f - ndcY) * 0.5f * canvasSize.y, depth};
}

bool Camera::WorldToCanvasPoint(Vector3 world, Vector2 canvasSize, Vector3& canvasPoint) const {
    canvasPoint = WorldToCanvasPoint(world, canvasSize);
    return canvasPoint.z >= _nearClip;
}

}  // namespace Engine
