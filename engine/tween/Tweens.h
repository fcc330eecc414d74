#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenState.h"

namespace Engine {

class GameObject;
class Transform;
class RectTransform;

// Making tweens on the current Runtime's TweenManager. Every tween has an owner, the GameObject
// whose destruction or deactivation kills it; for the Transform tweens that is the transform's
// object. The default target (for Kill/IsTweening) is the tweened object: the Transform or
// RectTransform, or the owner for To and DoValue. New tweens ease with OutQuad; punch and shake
// tweens carry their own decay and play Linear.
namespace Tweens {

TweenHandle To(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter, float endValue, float durationSec);
TweenHandle To(GameObject& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float durationSec);
TweenHandle To(GameObject& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float durationSec);
TweenHandle To(GameObject& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float durationSec);

namespace Detail {
inline Vector4 Pack(float v) { return {v, 0, 0, 0}; }
inline Vector4 Pack(Vector2 v) { return {v.x, v.y, 0, 0}; }
inline Vector4 Pack(Vector3 v) { return {v.x, v.y, v.z, 0}; }
inline Vector4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Vector4 Pack(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
template <class T> T Unpack(const Vector4& v);
template <> inline float Unpack<float>(const Vector4& v) { return v.x; }
template <> inline Vector2 Unpack<Vector2>(const Vector4& v) { return {v.x, v.y}; }
template <> inline Vector3 Unpack<Vector3>(const Vector4& v) { return {v.x, v.y, v.z}; }
template <> inline Color Unpack<Color>(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
template <> inline Quaternion Unpack<Quaternion>(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }

template <class F> inline constexpr bool kIsStdFunction = false;
template <class S> inline constexpr bool kIsStdFunction<std::function<S>> = true;
template <class Get, class Set, class T>
inline constexpr bool kDirectAccess =
    (std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color>) &&
    std::is_class_v<Get> && std::is_class_v<Set> && !kIsStdFunction<Get> && !kIsStdFunction<Set> &&
    std::is_copy_constructible_v<Get> && std::is_invocable_r_v<T, Get&> && std::is_invocable_v<Set&, T>;

TweenHandle ToPacked(GameObject& owner, TweenValueAccess access, Vector4 endValue, float durationSec);
}  // namespace Detail

// The same for a getter and setter of any class type (lambdas): the setter is kept in the tween
// itself, not behind a std::function, so every step calls the caller's code directly.
template <class T, class Get, class Set>
    requires Detail::kDirectAccess<std::decay_t<Get>, std::decay_t<Set>, T>
TweenHandle To(GameObject& owner, Get&& getter, Set&& setter, T endValue, float durationSec) {
    TweenValueAccess access{[get = std::forward<Get>(getter)]() mutable { return Detail::Pack(static_cast<T>(get())); },
                            TweenSetter([set = std::forward<Set>(setter)](const Vector4& v) mutable { set(Detail::Unpack<T>(v)); })};
    return Detail::ToPacked(owner, std::move(access), Detail::Pack(endValue), durationSec);
}

TweenHandle DoMove(Transform& transform, Vector3 endPosition, float durationSec);
TweenHandle DoLocalMove(Transform& transform, Vector3 endPosition, float durationSec);
TweenHandle DoLocalMoveX(Transform& transform, float endX, float durationSec);
TweenHandle DoLocalMoveY(Transform& transform, float endY, float durationSec);
TweenHandle DoScale(Transform& transform, Vector3 endScale, float durationSec);
TweenHandle DoScale(Transform& transform, float endScale, float durationSec);
// Euler angles in degrees (Z, then X, then Y, like Transform).
TweenHandle DoRotate(Transform& transform, Vector3 endEulerDegrees, float durationSec, RotateMode mode = RotateMode::Fast);
TweenHandle DoLocalRotate(Transform& transform, Vector3 endEulerDegrees, float durationSec, RotateMode mode = RotateMode::Fast);
TweenHandle DoAnchorPos(RectTransform& rect, Vector2 endPosition, float durationSec);
TweenHandle DoSizeDelta(RectTransform& rect, Vector2 endSize, float durationSec);
// Calls onUpdate with a value going from `from` to `to`.
TweenHandle DoValue(GameObject& owner, float from, float to, float durationSec, std::function<void(float)> onUpdate);

// Kicks the value by `punch` and springs back: oscillates around the start `vibrato` times,
// decaying, and ends exactly at the start. elasticity (0..1) scales the swings past the start.
TweenHandle DoPunchScale(Transform& transform, Vector3 punch, float durationSec, int vibrato = 10, float elasticity = 1.0f);
TweenHandle DoPunchPosition(Transform& transform, Vector3 punch, float durationSec, int vibrato = 10, float elasticity = 1.0f);
// Jitters the local position within ±strength, `vibrato` times, fading out; ends at the start.
TweenHandle DoShakePosition(Transform& transform, Vector3 strength, float durationSec, int vibrato = 10);

Sequence CreateSequence(GameObject& owner);

// Kills every tween with this target, parts of sequences included. complete: jump to the end
// and run OnComplete first. Returns how many were killed.
int Kill(const void* target, bool complete = false);
// A live tween (playing or paused) has this target.
bool IsTweening(const void* target);
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace Engine
