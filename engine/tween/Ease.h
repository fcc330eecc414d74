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

// Progress t (clamped to 0..1) through the curve.
float EaseEvaluate(Ease ease, float t);

}  // namespace Engine
