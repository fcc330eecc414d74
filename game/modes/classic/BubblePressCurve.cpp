/*
 * Computes the scale of the pressed-in shape at one moment of its press or restore, from the time
 * fraction alone and with no state kept between calls.
 */
#include "game/modes/classic/BubblePressCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Ease.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

constexpr float Pi = 3.14159265358979f;

// A damped swing: out, a little back in, and zero at both ends.
float Bulge(float t) { return std::sin(2.0f * Pi * t) * std::exp(-4.0f * t); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Engine::Vector3 BubblePressCurve::Press(Engine::Vector3 from, Engine::Vector3 base, float pressedScaleY, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    // Returned directly, so that rounding in Lerp cannot leave the end scale slightly off.
    if (t >= 1.0f) return {base.x, pressedScaleY, base.z};
    const float e = Engine::EaseEvaluate(Engine::Ease::OutCubic, t);
    // Bulge peaks near 0.445 at t = 0.16, so the shape gets at most about 1.053 times as wide.
    const float widen = 1.0f + BulgeFraction * Bulge(t);
    return {Lerp(from.x, base.x, e) * widen, Lerp(from.y, pressedScaleY, e), Lerp(from.z, base.z, e) * widen};
}

Engine::Vector3 BubblePressCurve::Restore(Engine::Vector3 from, Engine::Vector3 base, float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    if (t >= 1.0f) return base;
    // OutBack passes 1 before it settles, which lifts Y above base.y; the width uses OutCubic and
    // does not overshoot.
    const float up = Engine::EaseEvaluate(Engine::Ease::OutBack, t);
    const float across = Engine::EaseEvaluate(Engine::Ease::OutCubic, t);
    return {Lerp(from.x, base.x, across), Lerp(from.y, base.y, up), Lerp(from.z, base.z, across)};
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
