/*
 * Checks rounding to multiples of a whole step and to fractions of one, and that a step of zero or
 * less throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/util/MathfExt.h"

namespace {

TEST(MathfExtTest, RoundingToAStep) {
    struct Case {
        float value;
        int step;
        int round, ceil, floor;
    };
    // Ties go to the even multiple: 25 / 10 is 2.5 and gives 20, while 3.5 gives 40. Results too
    // large for an int stop at INT32_MAX.
    const Case cases[] = {
        {25, 10, 20, 30, 20},  {35, 10, 40, 40, 30}, {26, 10, 30, 30, 20}, {-25, 10, -20, -20, -30},
        {7, 1, 7, 7, 7},       {0.5f, 1, 0, 1, 0},   {1.5f, 1, 2, 2, 1},   {12.3f, 5, 10, 15, 10},
        {3e10f, 1, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathfExt::RoundBy(c.value, c.step), c.round) << c.value << "/" << c.step;
        EXPECT_EQ(MathfExt::CeilBy(c.value, c.step), c.ceil) << c.value << "/" << c.step;
        EXPECT_EQ(MathfExt::FloorBy(c.value, c.step), c.floor) << c.value << "/" << c.step;
    }
}

TEST(MathfExtTest, RoundingToAGrid) {
    EXPECT_FLOAT_EQ(MathfExt::RoundFloatBy(1.25f, 2), 1.0f);   // 2.5 -> 2
    EXPECT_FLOAT_EQ(MathfExt::RoundFloatBy(1.75f, 2), 2.0f);   // 3.5 -> 4
    EXPECT_FLOAT_EQ(MathfExt::RoundFloatBy(0.33f, 10), 0.3f);
    EXPECT_FLOAT_EQ(MathfExt::CeilFloatBy(0.31f, 10), 0.4f);
    // The second argument is the number of parts per unit: -0.31 becomes -3.1, and rounding up
    // gives -3, hence -0.3.
    EXPECT_FLOAT_EQ(MathfExt::CeilFloatBy(-0.31f, 10), -0.3f);
}

TEST(MathfExtTest, NonPositiveStepIsMisuse) {
    EXPECT_THROW(MathfExt::RoundBy(1, 0), std::logic_error);
    EXPECT_THROW(MathfExt::FloorBy(1, -5), std::logic_error);
    EXPECT_THROW(MathfExt::CeilFloatBy(1, 0), std::logic_error);
}

}  // namespace
