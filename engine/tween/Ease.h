#pragma once
#include <cstdint>

namespace Engine {

// Easing curves: Linear and the Penner set. Every curve maps 0 to 0 and 1 to 1; Back and
// Elastic overshoot in between.
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Progress t (clamped to 0..1) through any curve.
float EaseEvaluateAny(Ease ease, float t);

// The same; the tweens' default curve (OutQuad) and Linear are computed in line, since every
// tween evaluates its curve on every step.
inline float EaseEvaluate(Ease ease, float t) {
    if (t > 0 && t < 1) {
        if (ease == Ease::OutQuad) {
            const float u = 1 - t;
            return 1 - u * u;
        }
        if (ease == Ease::Linear) return t;
    }
    return EaseEvaluateAny(ease, t);
}

}  // namespace Engine
