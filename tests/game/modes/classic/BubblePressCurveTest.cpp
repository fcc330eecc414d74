/*
 * Checks the press and restore scale curves as plain functions of start scale, base scale and
 * normalised time, with no scene or clock. Fixed times pin the exact end points, and sweeps over
 * the time between them bound the squash, the sideways bulge and the overshoot.
 */
#include "game/modes/classic/BubblePressCurve.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Common::GameLogic::DefaultMode::ObjectSystem::BubblePressCurve;
using Engine::Vector3;

constexpr float PressedY = 0.01f;
const Vector3 Base{1.2f, 1.0f, 1.2f};

TEST(BubblePressCurveTest, EachAnimationStartsWhereTheShapeIsAndEndsExactlyOnItsEndScale) {
    // Stands for a shape caught in the middle of a press: lower and wider than the base. Restore
    // must begin exactly here, or an interrupted press would jump.
    const Vector3 midway{1.25f, 0.4f, 1.25f};
    EXPECT_EQ(BubblePressCurve::Press(Base, Base, PressedY, 0.0f), Base);
    EXPECT_EQ(BubblePressCurve::Press(Base, Base, PressedY, 1.0f), (Vector3{Base.x, PressedY, Base.z}));
    EXPECT_EQ(BubblePressCurve::Press(Base, Base, PressedY, 7.0f), (Vector3{Base.x, PressedY, Base.z}));  // clamped
    EXPECT_EQ(BubblePressCurve::Restore(midway, Base, 0.0f), midway);
    EXPECT_EQ(BubblePressCurve::Restore(midway, Base, 1.0f), Base);
    EXPECT_EQ(BubblePressCurve::Restore(midway, Base, -1.0f), midway);  // clamped
}

TEST(BubblePressCurveTest, PressSquashesMostOfTheWayEarlyNeverPastTheFloorAndBulgesSideways) {
    float widest = 0.0f;
    float narrowest = 10.0f;
    // Runs from 0.01 to 0.99 and leaves out both ends, where the height equals a bound and the
    // strict comparisons would fail.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        const Vector3 s = BubblePressCurve::Press(Base, Base, PressedY, t);
        EXPECT_GT(s.y, PressedY) << "at " << t;
        EXPECT_LT(s.y, Base.y) << "at " << t;
        EXPECT_FLOAT_EQ(s.x, s.z);
        widest = std::max(widest, s.x);
        narrowest = std::min(narrowest, s.x);
    }
    // A quarter of the time is most of the travel: the squash lands within a few frames.
    EXPECT_LT(BubblePressCurve::Press(Base, Base, PressedY, 0.25f).y, PressedY + 0.5f * (Base.y - PressedY));
    EXPECT_GT(widest, Base.x * 1.03f);
    EXPECT_LT(widest, Base.x * (1.0f + BubblePressCurve::BulgeFraction));
    EXPECT_LT(narrowest, Base.x);  // the swing comes back in a little before it settles
}

// With a base height of 1, the peak must lie between 1.05 and 1.2, and a fifth of the time must
// already bring the shape above 0.5.
TEST(BubblePressCurveTest, RestorePopsPastTheNormalHeightThenSettles) {
    const Vector3 pressed{Base.x, PressedY, Base.z};
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i) highest = std::max(highest, BubblePressCurve::Restore(pressed, Base, static_cast<float>(i) / 100.0f).y);
    EXPECT_GT(highest, Base.y * 1.05f);
    EXPECT_LT(highest, Base.y * 1.2f);
    EXPECT_GT(BubblePressCurve::Restore(pressed, Base, 0.2f).y, 0.5f * Base.y);
}

}  // namespace
