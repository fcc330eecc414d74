#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"

namespace Engine {

class World;

// A perspective camera. Conventions (right-handed, as OpenGL):
// - the camera looks along its object's local -Z with local +Y up and +X to the right, so a camera
//   at (0, 0, 10) with no rotation looks at the origin; note that Transform::Forward() is +Z, the
//   direction behind the lens (ViewDirection() gives the one it looks along);
// - the object's scale is ignored;
// - canvas points are in canvas units, origin top-left, y down; the aspect ratio is the canvas's;
// - depth is the distance in front of the camera along its view direction (world units).
// ScreenPointToRay and WorldToCanvasPoint are exact inverses of each other.
class Camera : public Component {
public:
    float FieldOfViewDeg() const { return _fieldOfViewDeg; }  // vertical
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }
    // Throws std::logic_error outside (0, 180) degrees.
    void SetFieldOfViewDeg(float degrees);
    // Throws std::logic_error unless 0 < near < far (both finite).
    void SetClipPlanes(float nearClip, float farClip);

    // Layers that pointer rays from this camera can hit (all by default).
    LayerMask EventMask() const { return _eventMask; }
    void SetEventMask(LayerMask mask) { _eventMask = mask; }

    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // The "main" tag: Main() prefers a tagged camera, or one whose object is named "Main Camera"
    // or "MainCamera", over the first camera found.
    bool IsMainTagged() const { return _mainTagged; }
    void SetMainTagged(bool tagged) { _mainTagged = tagged; }

    // The first active, enabled main camera of the world, else its first active, enabled camera;
    // null when there is none.
    static Camera* Main(const World& world);
    static Camera* Main();  // of the current runtime's world

    Vector3 ViewDirection() const;
    // Turns the camera to look at a world point, `up` as close to its +Y as possible.
    void LookAt(Vector3 target, Vector3 up = {0.0f, 1.0f, 0.0f});

    // The picture is drawn scaled by this (0 < s <= 1) about the top centre of the canvas, so the
    // bottom (1 - s) of the screen stays free (the banner zone); rays and canvas points follow.
    // Throws std::logic_error outside (0, 1].
    float ViewScale() const { return _viewScale; }
    void SetViewScale(float scale);
    // A canvas rectangle as the view scale places it (about the top centre of the canvas).
    Rect ToView(const Rect& canvasRect, Vector2 canvasSize) const;

    Matrix4 ViewMatrix() const;
    // OpenGL clip space (depth -1..1) for a canvas of the given aspect ratio (width / height).
    Matrix4 ProjectionMatrix(float aspect) const;

    // A ray from the near plane through a canvas point; throws std::logic_error for an empty canvas.
    Ray ScreenPointToRay(Vector2 canvasPoint, Vector2 canvasSize) const;
    // Distance along `ray` (from ScreenPointToRay) to the far plane: how far a pointer ray reaches.
    float DistanceToFarPlane(const Ray& ray) const;
    // (canvas x, canvas y, depth). Points behind the camera give a depth <= 0 and meaningless x, y.
    Vector3 WorldToCanvasPoint(Vector3 world, Vector2 canvasSize) const;
    // The same, true only when the point lies in front of the near plane.
    bool WorldToCanvasPoint(Vector3 world, Vector2 canvasSize, Vector3& canvasPoint) const;

private:
    float _fieldOfViewDeg = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    LayerMask _eventMask = Layers::Everything;
    Color _backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool _mainTagged = false;
    float _viewScale = 1.0f;
};

}  // namespace Engine
