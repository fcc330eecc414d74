/*
 * Tests the easing curves by their shared properties and by values worked out by hand. Families
 * groups the in, out and in-out variants of a curve, which lets one loop check how they relate,
 * and AllEases flattens the same table for the checks that apply to every listed curve. Exact
 * comparison is used at the end points and a small tolerance between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

// The initializers are positional, so a row must list in, out and inOut in this order; a swapped
// pair would break the mirror test.
struct Family {
    Ease in, out, inOut;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    return families;
}

// Linear has no variants and is added by hand: 1 + 10 * 3 = 31 curves.
std::vector<Ease> AllEases() {
    std::vector<Ease> all{Ease::Linear};
    for (const Family& f : Families()) all.insert(all.end(), {f.in, f.out, f.inOut});
    return all;
}

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact equality matters for curves such as InExpo, whose formula 2^(10(t-1)) gives 1/1024
        // at 0 and not 0.
        EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseEvaluate(ease, 3.0f), 1.0f);
        // NaN compares false with everything, so an ordinary range check can let it through; it
        // must count as no progress.
        EXPECT_EQ(EaseEvaluate(ease, std::nanf("")), 0.0f);
    }
}

TEST(EaseTest, KnownValuesFromTheCurveDefinitions) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const float pi = 3.14159265f;
    // The bounce samples fall on different arcs. At 0.2, below 1/2.75, the first arc gives 7.5625
    // * 0.04 = 0.3025; at 0.5 the second gives about 0.0156 + 0.75 = 0.7656. InBack at 0.5 is
    // negative, about -0.088.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
        {Ease::OutBack, 0.5f, 1.0f - 2.70158f * 0.125f + 1.70158f * 0.25f},
        {Ease::OutBounce, 0.5f, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
        {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OutMirrorsInAndInOutJoinsHalvesOfBoth) {
    for (const Family& f : Families()) {
        SCOPED_TRACE(static_cast<int>(f.in));
        EXPECT_NEAR(EaseEvaluate(f.inOut, 0.5f), 0.5f, 1e-4f);
        // Samples run 0.05, 0.15 and so on up to about 0.95, which keeps them clear of the join at
        // 0.5.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // For the quadratic curve at 0.25, out gives 1 - 0.75 * 0.75 = 0.4375.
            EXPECT_NEAR(EaseEvaluate(f.out, t), 1.0f - EaseEvaluate(f.in, 1.0f - t), 1e-4f);
            // InOutBack and InOutElastic use their own constants (a gentler overshoot).
            if (f.in == Ease::InBack || f.in == Ease::InElastic) continue;
            // Each half is a full curve at double speed and half height. For the quadratic family,
            // 0.25 gives in(0.5) / 2 = 0.125 and 0.75 gives 0.5 + out(0.5) / 2 = 0.875.
            if (t < 0.5f) EXPECT_NEAR(EaseEvaluate(f.inOut, t), EaseEvaluate(f.in, 2 * t) / 2, 2e-3f);
            else EXPECT_NEAR(EaseEvaluate(f.inOut, t), 0.5f + EaseEvaluate(f.out, 2 * t - 1) / 2, 2e-3f);
        }
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileThePlainCurvesStayInRange) {
    auto range = [](Ease ease) {
        // Starting from 0 and 1 means the result differs from them only when a curve leaves that
        // range.
        float lo = 0, hi = 1;
        for (int i = 1; i < 200; ++i) {
            const float v = EaseEvaluate(ease, i / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair<float, float>(lo, hi);
    };
    // The midpoint is among the samples, and there OutBack is already about 1.088 and InBack about
    // -0.088.
    EXPECT_GT(range(Ease::OutBack).second, 1.05f);
    EXPECT_LT(range(Ease::InBack).first, -0.05f);
    EXPECT_GT(range(Ease::OutElastic).second, 1.05f);
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutExpo, Ease::InQuart, Ease::OutBounce}) {
        const auto [lo, hi] = range(ease);
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, 1.0f);
    }
}
