/*
 * Checks the short form of whole numbers, both through the static Format and through an object
 * that holds a value.
 */
#include <gtest/gtest.h>

#include "game/util/ShortNumberText.h"

namespace {

TEST(ShortNumberTextTest, ThreeSignificantDigitsCutNeverRounded) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Extra digits are dropped: 1999 is 1.999 thousand and shows as 1.99K. INT64_MIN has a row
    // because its positive counterpart does not fit in an int64_t, so simply negating it would
    // overflow.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00K"},
        {1234, "1.23K"},
        {1999, "1.99K"},
        {12345, "12.3K"},
        {100000, "100K"},
        {123456, "123K"},
        {999999, "999K"},
        {1000000, "1.00M"},
        {1999999, "1.99M"},
        {1234567890, "1.23B"},
        {123456789012345, "123T"},
        {1000000000000000, "1.00Q"},
        {INT64_MAX, "9.22X"},
        {-1234, "-1.23K"},
        {-999, "-999"},
        {INT64_MIN, "-9.22X"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortNumberText::Format(c.value), c.text) << c.value;
}

TEST(ShortNumberTextTest, HoldsItsValue) {
    ShortNumberText number(12345);
    EXPECT_EQ(number.ToString(), "12.3K");
    number.SetValue(5);
    EXPECT_EQ(number.ToString(), "5");
    EXPECT_EQ(number.Value(), 5);
}

}  // namespace
