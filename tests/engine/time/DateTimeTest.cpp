/*
 * Checks that dates stop at the first and last representable moment instead of overflowing, and
 * that the resulting values survive being written and parsed. Each case builds a date by a shift
 * or from raw parts, compares its ISO text, then reads it back through both the ISO parser and the
 * current culture. The closing checks cover the milliseconds that the ISO text does not show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/time/Culture.h"
#include "engine/time/DateTime.h"

using Engine::DateTime;

namespace {

// Whatever arithmetic the game does on a date (a reminder a day ahead, a clock running on), the
// result can be written as text and read back.
TEST(DateTimeTest, DatesStayWithinTheYearsThatCanBeWrittenAndReadBack) {
    const DateTime lastDay = DateTime::FromParts(9999, 12, 31);
    const DateTime firstDay = DateTime::FromParts(1, 1, 1);
    // Clamping happens at every step: adding a day to the last day already reaches the end, and
    // the 18 hours then have no effect. The huge and infinite shifts do not fit a 64-bit count of
    // milliseconds, so they must be bounded before conversion. NaN leaves the start value alone,
    // which is why that case stays at midnight.
    const struct {
        const char* what;
        DateTime value;
        const char* iso;
    } cases[] = {
        {"a reminder one day after the last day", lastDay.AddDays(1).AddHours(18), "9999-12-31T23:59:59"},
        {"the last second plus two", DateTime::FromParts(9999, 12, 31, 23, 59, 59).AddSeconds(2), "9999-12-31T23:59:59"},
        {"a century on", lastDay.AddDays(36525), "9999-12-31T23:59:59"},
        {"an absurd shift", lastDay.AddSeconds(1e300), "9999-12-31T23:59:59"},
        {"infinity", lastDay.AddSeconds(std::numeric_limits<double>::infinity()), "9999-12-31T23:59:59"},
        {"NaN moves nothing", lastDay.AddSeconds(std::numeric_limits<double>::quiet_NaN()), "9999-12-31T00:00:00"},
        {"built past the end", DateTime::FromParts(10000, 1, 1), "9999-12-31T23:59:59"},
        {"before the first day", firstDay.AddSeconds(-1), "0001-01-01T00:00:00"},
        {"far before", firstDay.AddDays(-1e9), "0001-01-01T00:00:00"},
        {"milliseconds past the end", DateTime::FromMilliseconds(std::numeric_limits<int64_t>::max()), "9999-12-31T23:59:59"},
        {"unix seconds past the end", DateTime::FromUnixSeconds(1e15), "9999-12-31T23:59:59"},
        {"an ordinary day", DateTime::FromParts(2026, 12, 22, 10).AddDays(1), "2026-12-23T10:00:00"},
    };
    // Fixes the culture, so the text does not depend on the machine's settings.
    ASSERT_TRUE(Engine::Culture::Set("en-US"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.ToIso(), c.iso);
        DateTime read;
        ASSERT_TRUE(DateTime::TryParseIso(c.value.ToIso(), read));
        EXPECT_EQ(read.ToIso(), c.iso);
        // The same variable is reused, so a successful parse has to overwrite the earlier result.
        ASSERT_TRUE(Engine::Culture::Current().TryParseDateTime(Engine::Culture::Current().FormatDateTime(c.value), read))
            << Engine::Culture::Current().FormatDateTime(c.value);
        EXPECT_EQ(read.ToIso(), c.iso);
    }
    // The ISO text ends at whole seconds, so the final 999 milliseconds need their own check.
    EXPECT_EQ(DateTime::MaxValue().Millisecond(), 999);
    EXPECT_EQ(DateTime::MaxValue().Milliseconds(), DateTime::MaxMilliseconds);
    // The upper limit is an ordinary value, not a sticky state.
    EXPECT_LT(DateTime::MaxValue().AddSeconds(-1), DateTime::MaxValue()) << "moving back from the end still works";
}

}  // namespace
