#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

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
