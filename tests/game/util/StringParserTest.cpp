/*
 * Checks the text helpers of StringParser by comparing their output with exact expected strings.
 * Most tests hold a local table of inputs and texts and loop over it, printing the input when a
 * row fails. The time, money and odometer texts are compared without setting a culture. The
 * percent and float texts depend on the culture, which is state shared by the whole process. Those
 * tests therefore set en-US before their first comparison, and the ones that switch to de-DE set
 * en-US again at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/time/Culture.h"
#include "game/util/StringParser.h"

namespace {

TEST(StringParserTest, TimeStringWithUnits) {
    struct Case {
        float seconds;
        bool milli;
        const char* text;
    };
    // Seconds are rounded to whole milliseconds first and then cut: 59.9996 becomes 60.000 and
    // reads 01m 00s, while 59.999 stays below the minute. The ms field shows two digits, so .456
    // gives 45 and .999 gives 99. Once there are hours the ms field is left out even when milli is
    // true, as 3725 shows. 90000 is 86400 + 3600, which leaves one hour.
    const Case cases[] = {
        {75.456f, true, "01m 15s 45ms"},  {3725.0f, true, "1h 02m 05s"},   {3725.0f, false, "1h 02m 05s"},
        {0.0f, true, "00m 00s 00ms"},     {59.999f, true, "00m 59s 99ms"}, {59.9996f, true, "01m 00s 00ms"},
        {75.456f, false, "01m 15s"},      {90000.0f, false, "1h 00m 00s"},  // whole days are dropped
        {86400.0f, false, "00m 00s"},     {36000.0f, false, "10h 00m 00s"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringParser::GetTimeString(c.seconds, c.milli), c.text) << c.seconds;
}

TEST(StringParserTest, TimeStringWithColons) {
    struct Case {
        double seconds;
        const char* text;
    };
    // The colon form has no fraction, yet it is not rounded to the second: 3599.6 stays 59:59.
    // Only a value that reaches the next second when rounded to milliseconds carries over, so
    // 3599.9996 becomes 3600.000 and gains an hours field.
    const Case cases[] = {{65, "01:05"}, {3725, "01:02:05"}, {90000, "01:00:00"}, {0, "00:00"},
                          {3599.4, "59:59"}, {3599.6, "59:59"}, {3599.9996, "01:00:00"}, {59.9996, "01:00"}};
    for (const Case& c : cases) EXPECT_EQ(StringParser::GetTimeString(c.seconds), c.text) << c.seconds;
}

TEST(StringParserTest, DurationAlwaysShowsHours) {
    using namespace std::chrono;
    EXPECT_EQ(StringParser::GetTimeString(duration_cast<milliseconds>(seconds(65))), "00:01:05");
    // One millisecond short of four hours must not round up. The last row is 25 h 2 min, where the
    // whole day is dropped and one hour remains.
    EXPECT_EQ(StringParser::GetTimeString(duration_cast<milliseconds>(hours(4) - milliseconds(1))), "03:59:59");
    EXPECT_EQ(StringParser::GetTimeString(duration_cast<milliseconds>(hours(25) + minutes(2))), "01:02:00");
}

TEST(StringParserTest, GetTimeSplitsAndClampsHours) {
    // The start values of -1 differ from the expected hours, so a call that left h unwritten would
    // fail below.
    int h = -1, m = -1, s = -1;
    StringParser::GetTime(3725.0f, h, m, s);
    // Packs the three parts into one number: 1 * 10000 + 2 * 100 + 5 = 10205.
    EXPECT_EQ(h * 10000 + m * 100 + s, 10205);
    StringParser::GetTime(-65.0f, h, m, s);
    // Only the hours are held at zero. Minutes and seconds keep the sign of the input, since -65
    // splits into -1 minute and -5 seconds.
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(s, -5);
}

TEST(StringParserTest, MoneyGroupsDigitsByThree) {
    struct Case {
        int64_t money;
        const char* text;
    };
    // Groups are counted from the right, and the minus sign is no digit, so -1234 gets one space.
    // INT64_MIN is in the table because its magnitude does not fit in int64_t: code that simply
    // negates the value would overflow.
    const Case cases[] = {{0, "0"},           {7, "7"},
                          {999, "999"},       {1000, "1 000"},
                          {1234567, "1 234 567"}, {100000, "100 000"},
                          {-1234, "-1 234"},  {INT64_MAX, "9 223 372 036 854 775 807"},
                          {INT64_MIN, "-9 223 372 036 854 775 808"}};
    for (const Case& c : cases) EXPECT_EQ(StringParser::GetMoneyStringFormat(c.money), c.text) << c.money;
}

TEST(StringParserTest, OdometerPadsToSixDigits) {
    struct Case {
        int64_t value;
        const char* text;
    };
    // Six is a minimum width, so 1234567 keeps all seven digits. The sign comes in addition to the
    // six digits, as -42 shows.
    const Case cases[] = {{0, "000000"}, {42, "000042"}, {123456, "123456"}, {1234567, "1234567"}, {-42, "-000042"}};
    for (const Case& c : cases) EXPECT_EQ(StringParser::GetOdometerStringFormat(c.value), c.text) << c.value;
}

TEST(StringParserTest, PercentStringCutsWithoutRounding) {
    struct Case {
        int maxLength;
        float value;
        const char* text;
    };
    // maxLength counts characters, including the separator. 12.345 cut to three would be "12.",
    // and the trailing separator is dropped too, giving "12". Whole numbers carry no decimals, so
    // 5.0 is "5", and a length of 0 gives an empty text.
    const Case cases[] = {{3, 12.345f, "12"}, {3, 1.25f, "1.2"}, {3, 100.0f, "100"}, {3, 5.0f, "5"},
                          {3, 0.999f, "0.9"}, {5, 12.345f, "12.34"}, {4, 1.0f, "1"}, {0, 3.0f, ""}};
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
    for (const Case& c : cases) EXPECT_EQ(StringParser::GetPercentString(c.maxLength, c.value), c.text) << c.value;
    EXPECT_EQ(StringParser::GetPercentString(12.345f), "12");
}

TEST(StringParserTest, CultureDecidesTheDecimalSeparator) {
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
    EXPECT_EQ(StringParser::GetFloatFormat(2.34f), "2.3");
    EXPECT_EQ(StringParser::GetPercentString(3, 1.25f), "1.2");
    ASSERT_TRUE(Engine::Culture::Set("de-DE"));
    EXPECT_EQ(StringParser::GetFloatFormat(2.34f), "2,3");
    EXPECT_EQ(StringParser::GetPercentString(3, 1.25f), "1,2");
    EXPECT_EQ(StringParser::GetPercentString(3, 12.5f), "12");  // no separator left dangling
    // The culture outlives this test, so it is put back for tests that run later in the same
    // process.
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
}

TEST(StringParserTest, FloatFormatRoundsHalvesAwayFromZero) {
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.25f, "0.3"}, {2.25f, "2.3"}, {0.75f, "0.8"}, {-0.25f, "-0.3"}, {-2.25f, "-2.3"},
        {0.35f, "0.4"}, {0.45f, "0.5"}, {0.05f, "0.1"}, {0.04f, "0.0"}, {-0.04f, "0.0"},
        {2.34f, "2.3"}, {9.95f, "10.0"}, {0.0f, "0.0"}, {1.0f, "1.0"}, {123.456f, "123.5"},
        {1e-8f, "0.0"}, {16777216.0f, "16777220.0"},
    };
    // Rounding follows the short decimal form of the float, not its exact binary value: 0.35f is
    // stored slightly below 0.35 and still gives 0.4. Seven significant digits survive, which
    // turns 16777216 into 16777220.0. A negative value that rounds to zero loses its sign.
    for (const auto& c : cases) EXPECT_EQ(StringParser::GetFloatFormat(c.value), c.text) << c.value;
    ASSERT_TRUE(Engine::Culture::Set("de-DE"));
    EXPECT_EQ(StringParser::GetFloatFormat(0.25f), "0,3");
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
}

TEST(StringParserTest, FormatFirstArgumentFillsEveryPlaceholder) {
    struct Case {
        const char* format;
        int64_t number;
        const char* text;
    };
    // A number that itself reads "{0}"-like must not be refilled; other placeholders stay.
    const Case cases[] = {{"Level {0}", 3, "Level 3"}, {"第{0}关", 12, "第12关"}, {"{0}/{0}", -5, "-5/-5"},
                          {"no slot", 7, "no slot"}, {"{1} {0}", 0, "{1} 0"}, {"", 9, ""}};
    // Each "{0}" is replaced, however often it occurs, and a format without one comes back
    // unchanged. The row with UTF-8 text shows that the bytes around the placeholder are kept.
    for (const Case& c : cases) EXPECT_EQ(StringParser::FormatFirstArgument(c.format, c.number), c.text) << c.format;
}

}  // namespace
