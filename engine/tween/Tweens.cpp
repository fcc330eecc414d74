/*
 * Turns typed requests (move, scale, rotate, punch, plain value) into tweeners whose values travel
 * packed in a Vector4, and hands them to the current Runtime's TweenManager. Transform properties
 * go through OnTransform, std::function pairs through ToValue and Detail::ToPacked; both build a
 * TweenValueAccess whose lambdas pack on reading and unpack on writing. Callers get back only a
 * handle, since the tween itself belongs to the manager. No state is kept here, so each call works
 * on whichever Runtime is current at that moment.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

namespace {

TweenManager& Manager() { return Runtime::Current().Tweens(); }

using Detail::Pack;
using Detail::Unpack;

template <class T>
TweenHandle ToValue(GameObject& owner, std::function<T()> getter, std::function<void(T)> setter, T endValue, float durationSec) {
    // Checked before wrapping: once inside the lambdas below an empty std::function can't be seen
    // from outside, and it would throw only when the tween first reads or writes its value.
    if (!getter || !setter) throw std::logic_error("Tweens::To needs both a getter and a setter");
    // Both functions are moved into the lambdas, so the tween owns them and whatever they captured
    // for as long as it keeps this access.
    TweenValueAccess access{[get = std::move(getter)] { return Pack(get()); },
                            TweenSetter([set = std::move(setter)](const Vector4& v) { set(Unpack<T>(v)); })};
    return Detail::ToPacked(owner, std::move(access), Pack(endValue), durationSec);
}

// A tween of one property of a transform, reached through a versioned handle.
template <class T, class Tr, class Get, class Set>
TweenHandle OnTransform(Tr& transform, TweenValueMode mode, Get get, Set set, Vector4 endValue, float durationSec) {
    // The lambdas capture a handle, not the reference, because they run on later steps, when the
    // transform may already be destroyed.
    const Handle<Tr> handle(&transform);
    TweenValueAccess access{[handle, get] {
                                const Tr* t = handle.Get();
                                // With the transform gone there is nothing to read; zero is a
                                // harmless filler, because the setter below then writes nothing
                                // either.
                                return t ? Pack(get(*t)) : Vector4(0.0f);
                            },
                            TweenSetter([handle, set](const Vector4& v) {
                                if (Tr* t = handle.Get()) set(*t, Unpack<T>(v));
                            })};
    // The meaning of endValue depends on the mode: an end value for Lerp, Euler angles for the
    // rotation modes, the kick for Punch and the strength for Shake. The target is the transform's
    // own address, so Kill and IsTweening match that pointer and not its GameObject.
    return Manager().CreateTweener(transform.Owner(), &transform, mode, std::move(access), endValue, durationSec);
}

TweenValueMode RotationMode(RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast: return TweenValueMode::RotateFast;
        case RotateMode::FastBeyond360: return TweenValueMode::RotateEuler;
        case RotateMode::LocalAxisAdd: return TweenValueMode::RotateLocalAxisAdd;
    }
    // Reached only for a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new RotateMode is left unhandled.
    return TweenValueMode::RotateFast;
}

// Shared by the scale and position punches, which differ only in the property they read and write.
// The punch vector goes in the end value's slot, though it is an offset from the start and not a
// place to arrive at.
TweenHandle Punch(Transform& transform, Vector3 punch, float durationSec, int vibrato, float elasticity, bool scale) {
    TweenHandle tween =
        scale ? OnTransform<Vector3>(transform, TweenValueMode::Punch, [](const Transform& t) { return t.LocalScale(); },
                                     [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, Pack(punch), durationSec)
              : OnTransform<Vector3>(transform, TweenValueMode::Punch, [](const Transform& t) { return t.LocalPosition(); },
                                     [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, Pack(punch), durationSec);
    // CreateTweener takes no shape arguments, so vibrato and elasticity are set through the handle
    // right after creation, before the caller can use the tween.
    Manager().SetShape(tween, vibrato, elasticity);
    return tween;
}

}  // namespace

// Kept out of the header so that the To template there can create tweens without including
// TweenManager. The owner doubles as the target.
TweenHandle Detail::ToPacked(GameObject& owner, TweenValueAccess access, Vector4 endValue, float durationSec) {
    return Manager().CreateTweener(owner, &owner, TweenValueMode::Lerp, std::move(access), endValue, durationSec);
}

TweenHandle To(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter, float endValue, float durationSec) {
    return ToValue<float>(owner, std::move(getter), std::move(setter), endValue, durationSec);
}
TweenHandle To(GameObject& owner, std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float durationSec) {
    return ToValue<Vector2>(owner, std::move(getter), std::move(setter), endValue, durationSec);
}
TweenHandle To(GameObject& owner, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float durationSec) {
    return ToValue<Vector3>(owner, std::move(getter), std::move(setter), endValue, durationSec);
}
TweenHandle To(GameObject& owner, std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float durationSec) {
    return ToValue<Color>(owner, std::move(getter), std::move(setter), endValue, durationSec);
}

TweenHandle DoMove(Transform& transform, Vector3 endPosition, float durationSec) {
    return OnTransform<Vector3>(transform, TweenValueMode::Lerp, [](const Transform& t) { return t.Position(); },
                                [](Transform& t, Vector3 v) { t.SetPosition(v); }, Pack(endPosition), durationSec);
}

TweenHandle DoLocalMove(Transform& transform, Vector3 endPosition, float durationSec) {
    return OnTransform<Vector3>(transform, TweenValueMode::Lerp, [](const Transform& t) { return t.LocalPosition(); },
                                [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, Pack(endPosition), durationSec);
}

TweenHandle DoLocalMoveX(Transform& transform, float endX, float durationSec) {
    return OnTransform<float>(transform, TweenValueMode::Lerp, [](const Transform& t) { return t.LocalPosition().x; },
                              [](Transform& t, float x) {
                                  // Reads the position afresh on each write and replaces only x,
                                  // so y and z stay free for other code or a DoLocalMoveY running
                                  // at the same time. With the position at (1, 2, 3), writing 5
                                  // gives (5, 2, 3).
                                  Vector3 p = t.LocalPosition();
                                  p.x = x;
                                  t.SetLocalPosition(p);
                              },
                              Pack(endX), durationSec);
}

TweenHandle DoLocalMoveY(Transform& transform, float endY, float durationSec) {
    return OnTransform<float>(transform, TweenValueMode::Lerp, [](const Transform& t) { return t.LocalPosition().y; },
                              [](Transform& t, float y) {
                                  // As in DoLocalMoveX, x and z are taken from the current
                                  // position, so this doesn't undo a tween of another axis.
                                  Vector3 p = t.LocalPosition();
                                  p.y = y;
                                  t.SetLocalPosition(p);
                              },
                              Pack(endY), durationSec);
}

TweenHandle DoScale(Transform& transform, Vector3 endScale, float durationSec) {
    return OnTransform<Vector3>(transform, TweenValueMode::Lerp, [](const Transform& t) { return t.LocalScale(); },
                                [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, Pack(endScale), durationSec);
}

TweenHandle DoScale(Transform& transform, float endScale, float durationSec) {
    // Spreads one factor over the three axes: 0.5 becomes (0.5, 0.5, 0.5).
    return DoScale(transform, Vector3(endScale), durationSec);
}

TweenHandle DoRotate(Transform& transform, Vector3 endEulerDegrees, float durationSec, RotateMode mode) {
    // Getter and setter deal in quaternions, but the end is packed as Euler degrees with w 0. The
    // manager must therefore read it according to the mode and never as a quaternion.
    return OnTransform<Quaternion>(transform, RotationMode(mode), [](const Transform& t) { return t.Rotation(); },
                                   [](Transform& t, Quaternion q) { t.SetRotation(glm::normalize(q)); },
                                   Pack(endEulerDegrees), durationSec);
}

TweenHandle DoLocalRotate(Transform& transform, Vector3 endEulerDegrees, float durationSec, RotateMode mode) {
    return OnTransform<Quaternion>(transform, RotationMode(mode), [](const Transform& t) { return t.LocalRotation(); },
                                   [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, Pack(endEulerDegrees),
                                   durationSec);
}

TweenHandle DoAnchorPos(RectTransform& rect, Vector2 endPosition, float durationSec) {
    // Owner and target come from the RectTransform, so Kill must be given the rect to match this
    // tween.
    return OnTransform<Vector2>(rect, TweenValueMode::Lerp, [](const RectTransform& r) { return r.AnchoredPosition(); },
                                [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, Pack(endPosition),
                                durationSec);
}

TweenHandle DoSizeDelta(RectTransform& rect, Vector2 endSize, float durationSec) {
    return OnTransform<Vector2>(rect, TweenValueMode::Lerp, [](const RectTransform& r) { return r.SizeDelta(); },
                                [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, Pack(endSize), durationSec);
}

TweenHandle DoValue(GameObject& owner, float from, float to, float durationSec, std::function<void(float)> onUpdate) {
    if (!onUpdate) throw std::logic_error("Tweens::DoValue needs an onUpdate callback to receive the value");
    // There is no property to read back, so the getter returns the constant `from`. The start is
    // the same however late it is captured, for example after a delay.
    TweenValueAccess access{[from] { return Pack(from); },
                            TweenSetter([set = std::move(onUpdate)](const Vector4& v) { set(v.x); })};
    return Manager().CreateTweener(owner, &owner, TweenValueMode::Lerp, std::move(access), Pack(to), durationSec);
}

TweenHandle DoPunchScale(Transform& transform, Vector3 punch, float durationSec, int vibrato, float elasticity) {
    return Punch(transform, punch, durationSec, vibrato, elasticity, true);
}

TweenHandle DoPunchPosition(Transform& transform, Vector3 punch, float durationSec, int vibrato, float elasticity) {
    return Punch(transform, punch, durationSec, vibrato, elasticity, false);
}

TweenHandle DoShakePosition(Transform& transform, Vector3 strength, float durationSec, int vibrato) {
    // The strength per axis travels in the end value's slot; an axis given 0 has no strength to
    // jitter with.
    TweenHandle tween = OnTransform<Vector3>(transform, TweenValueMode::Shake, [](const Transform& t) { return t.LocalPosition(); },
                                             [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, Pack(strength), durationSec);
    // Shake has no elasticity parameter of its own, so a fixed 1 is passed to the setter it shares
    // with Punch.
    Manager().SetShape(tween, vibrato, 1.0f);
    return tween;
}

Sequence CreateSequence(GameObject& owner) { return Manager().CreateSequence(owner); }

// Targets are compared as plain addresses. By default a GameObject's address matches its To and
// DoValue tweens, while its move, scale and rotate tweens need the Transform's address.
int Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }
bool IsTweening(const void* target) { return Manager().IsTweening(target); }
int KillAll(bool complete) { return Manager().KillAll(complete); }

}  // namespace Engine::Tweens
