/*
 * Checks three changers that move a shown value towards a target, one step per UpdateValue call.
 * Init sets the starting value, SetNewValue the target, and a result of false means that no step
 * was taken. The whole-number and date changers land exactly on the target, while the float one
 * stops close to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/util/SmoothFloatChanger.h"
#include "game/util/SmoothInt64Changer.h"
#include "game/util/SmoothTimeDateChanger.h"

namespace {

// Collects each value shown until the changer reports no further step. The step limit ends the
// loop if a changer never settles.
std::vector<int64_t> Shown(int64_t from, int64_t to, int maxSteps = 1000) {
    SmoothInt64Changer changer;
    changer.Init(from);
    changer.SetNewValue(to);
    std::vector<int64_t> shown;
    while (changer.UpdateValue() && maxSteps-- > 0) shown.push_back(changer.CurValue());
    return shown;
}

TEST(SmoothInt64ChangerTest, ClosesAFifthOfTheGapAndLands) {
    struct Case {
        int64_t from, to;
        std::vector<int64_t> shown;
    };
    // From 0 to 3 the value goes to 1 and then straight to 3: a step that would leave a gap of one
    // closes it as well.
    const Case cases[] = {
        {0, 3, {1, 3}},
        {10, 9, {9}},
        {0, 1, {1}},
        {5, 5, {}},
        {3, 0, {2, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(c.from, c.to), c.shown) << c.from << " -> " << c.to;
    std::vector<int64_t> hundred = Shown(0, 100);
    ASSERT_GE(hundred.size(), 5u);
    // Each step is a fifth of what is left, cut to a whole number: 100 gives 20, 80 gives 16, 64
    // gives 12, 52 gives 10 and 42 gives 8.
    EXPECT_EQ(std::vector<int64_t>(hundred.begin(), hundred.begin() + 5), (std::vector<int64_t>{20, 36, 48, 58, 66}));
    EXPECT_EQ(hundred.back(), 100);
}

TEST(SmoothInt64ChangerTest, ExtremeGapsLandWithoutOverflow) {
    // This gap is wider than an int64_t can hold. The check that values keep rising would catch a
    // difference that wrapped round.
    std::vector<int64_t> shown = Shown(INT64_MIN, INT64_MAX);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), INT64_MAX);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_EQ(Shown(INT64_MAX, INT64_MIN).back(), INT64_MIN);
}

TEST(SmoothFloatChangerTest, StepsAFifteenthAndStopsWithinAHundredth) {
    SmoothFloatChanger changer;
    changer.Init(0.995f);
    changer.SetNewValue(1.0f);
    // The gap of 0.005 is already within a hundredth, so the value is left as it is.
    EXPECT_FALSE(changer.UpdateValue());
    EXPECT_EQ(changer.CurValue(), 0.995f);

    changer.Init(0);
    changer.SetNewValue(1.5f);
    ASSERT_TRUE(changer.UpdateValue());
    // A fifteenth of 1.5.
    EXPECT_FLOAT_EQ(changer.CurValue(), 0.1f);
    int steps = 1;
    while (changer.UpdateValue()) ++steps;
    EXPECT_LE(std::fabs(changer.NewValue() - changer.CurValue()), 0.01f);
    EXPECT_NE(changer.CurValue(), 1.5f);
    EXPECT_LT(steps, 200);
}

TEST(SmoothFloatChangerTest, SpeedVariantScalesByFrameTime) {
    SmoothFloatChanger changer;
    changer.Init(0);
    changer.SetNewValue(10);
    ASSERT_TRUE(changer.UpdateValue(2.0f, 0.1f));
    // The gap of 10 times speed 2 times 0.1 seconds.
    EXPECT_FLOAT_EQ(changer.CurValue(), 2.0f);
    changer.Init(3);
    // Init also replaces the target; with the old target of 10 still set, this call would have
    // moved.
    EXPECT_FALSE(changer.UpdateValue(2.0f, 0.1f));
}

TEST(SmoothTimeDateChangerTest, MovesAtLeastASecondAndLandsWithinTwo) {
    using Engine::DateTime;
    SmoothTimeDateChanger changer;
    const DateTime start = DateTime::FromParts(2026, 1, 1, 12);
    changer.Init(start);
    changer.SetNewValue(start.AddSeconds(100));
    ASSERT_TRUE(changer.UpdateValue(0.5f));
    // Half of the 100 seconds, from the factor 0.5.
    EXPECT_EQ(changer.CurValue(), start.AddSeconds(50));
    changer.Init(start);
    changer.SetNewValue(start.AddSeconds(-2.5));
    // A hundredth of 2.5 seconds would be only 0.025, so the minimum step applies.
    ASSERT_TRUE(changer.UpdateValue(0.01f));  // 1 second at least
    EXPECT_EQ(changer.CurValue(), changer.NewValue());  // 1.5 s left lands
    EXPECT_FALSE(changer.UpdateValue(0.01f));
}

}  // namespace
