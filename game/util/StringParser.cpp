/*
 * Formats times, amounts, decimals and dates as display text. Time inputs are brought to whole
 * milliseconds, split by PartsOf and padded by D, so the overloads differ only in layout. Amounts
 * are handled as digit strings, with the sign set aside until the digits are ready. Decimal and
 * date output follows the current culture, whereas grouping and time separators are fixed.
 */
#include "game/util/StringParser.h"

#include <string_view>

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/time/Culture.h"

namespace {
struct Parts {
    int64_t hours, minutes, seconds, milliseconds;
};

// Hours wrap at 24, so 25 hours yield 1. Remainders keep the sign of the total, so a negative time
// gives parts that are zero or negative.
Parts PartsOf(int64_t totalMs) {
    return {(totalMs / 3600000) % 24, (totalMs / 60000) % 60, (totalMs / 1000) % 60, totalMs % 1000};
}

// Seconds to whole milliseconds, rounded to nearest; out-of-range and NaN inputs saturate to
// something printable instead of overflowing.
int64_t RoundToMilliseconds(double seconds) {
    // Rounding here keeps float noise from dropping a unit: 1.9999999 seconds becomes 2000 ms, not
    // 1999.
    double ms = std::round(seconds * 1000.0);
    if (!(ms == ms)) return 0;
    // The limit lies well inside the int64_t range, so the casts are defined even for infinities.
    if (ms > 9.0e15) return static_cast<int64_t>(9.0e15);
    if (ms < -9.0e15) return static_cast<int64_t>(-9.0e15);
    return static_cast<int64_t>(ms);
}

// ".NET D2": at least two digits, the sign in front of the padding.
std::string D(int64_t value, int width) {
    // Formats the positive value so the sign takes no padding: -5 at width 2 gives -05.
    if (value < 0) return "-" + fmt::format("{:0{}}", -value, width);
    return fmt::format("{:0{}}", value, width);
}

std::string Magnitude(int64_t value) {
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return std::to_string(magnitude);
}
}  // namespace

// Selects the layout with unit letters; a double argument picks the colon layout instead.
// isNeedMilli counts only while the hours part is zero or less.
std::string StringParser::GetTimeString(float t, bool isNeedMilli) {
    Parts p = PartsOf(RoundToMilliseconds(t));
    if (p.hours <= 0) {
        // Dividing by 10 leaves two digits, so 61.5 seconds reads 01m 01s 50ms.
        if (isNeedMilli) return D(p.minutes, 2) + "m " + D(p.seconds, 2) + "s " + D(p.milliseconds / 10, 2) + "ms";
        return D(p.minutes, 2) + "m " + D(p.seconds, 2) + "s";
    }
    return std::to_string(p.hours) + "h " + D(p.minutes, 2) + "m " + D(p.seconds, 2) + "s";
}

std::string StringParser::GetTimeString(double t) {
    Parts p = PartsOf(RoundToMilliseconds(t));
    // Drops the hours when there are none: 75 seconds gives 01:15, 3675 gives 01:01:15.
    if (p.hours <= 0) return D(p.minutes, 2) + ":" + D(p.seconds, 2);
    return D(p.hours, 2) + ":" + D(p.minutes, 2) + ":" + D(p.seconds, 2);
}

std::string StringParser::GetTimeString(std::chrono::milliseconds timeSpan) {
    Parts p = PartsOf(timeSpan.count());
    // Unlike the double overload, keeps zero hours: 75000 ms gives 00:01:15.
    return D(p.hours, 2) + ":" + D(p.minutes, 2) + ":" + D(p.seconds, 2);
}

void StringParser::GetTime(float t, int& hours, int& minutes, int& seconds) {
    Parts p = PartsOf(RoundToMilliseconds(t));
    // Only the hours are held at zero for a negative time; minutes and seconds keep their sign.
    hours = p.hours > 0 ? static_cast<int>(p.hours) : 0;
    minutes = static_cast<int>(p.minutes);
    seconds = static_cast<int>(p.seconds);
}

std::string StringParser::GetMoneyStringFormat(int64_t money) {
    std::string digits = Magnitude(money);
    std::string text = money < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever a multiple of three digits remains, so 1234567 becomes 1 234
        // 567; the test on i prevents a leading space for 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(' ');
        text.push_back(digits[i]);
    }
    return text;
}

std::string StringParser::GetOdometerStringFormat(int64_t curValue) {
    std::string digits = Magnitude(curValue);
    // Pads before the sign is added, so -42 gives -000042.
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return curValue < 0 ? "-" + digits : digits;
}

std::string StringParser::GetFloatFormat(float value) {
    // As the culture's "f1" formats a 32-bit float: the float taken to 7 significant digits, then
    // rounded to one decimal with halves away from zero (0.25 gives 0.3, not the 0.2 of printf's
    // round-half-even, and 0.35f, stored as 0.3499999940, gives 0.4).
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(std::fabs(value)));  // "d.dddddde+XX"
    // Skips the first digit and the point, and strtoll stops at the e: 12.34 prints as
    // 1.234000e+01 and gives 1234000 with exponent 1.
    const int64_t mantissa = (scientific[0] - '0') * 1000000LL + std::strtoll(scientific + 2, nullptr, 10);  // 7 digits
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    // |value| * 10 = mantissa * 10^shift; the result is that, rounded, with its last digit after the point.
    const int shift = exponent - 5;
    std::string digits;
    if (shift >= 0) {
        // From 100000 upwards the seven digits hold no second decimal, so there is nothing to
        // round and zeros fill the rest.
        digits = std::to_string(mantissa) + std::string(static_cast<size_t>(shift), '0');
    } else if (shift >= -7) {
        int64_t scale = 1;
        for (int i = 0; i < -shift; ++i) scale *= 10;
        // For 12.34 the shift is -4 and the scale 10000: the quotient is 123, the remainder 4000
        // is under half, and the result is 12.3. The comparison in integers makes exact halves
        // round up.
        digits = std::to_string(mantissa / scale + (2 * (mantissa % scale) >= scale ? 1 : 0));
    } else {
        // Below 0.01 the value cannot reach half of a tenth, and stopping here keeps scale from
        // overflowing for tiny exponents.
        digits = "0";
    }
    // Guarantees a digit before the separator: 3 becomes 03 and then 0.3.
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    // The sign is dropped when all digits are zero, so -0.04 gives 0.0.
    const bool negative = std::signbit(value) && digits.find_first_not_of('0') != std::string::npos;
    digits.insert(digits.size() - 1, 1, Engine::Culture::Current().DecimalSeparator());
    return negative ? "-" + digits : digits;
}

std::string StringParser::GetPercentString(int maxLenght, float f) {
    char separator = Engine::Culture::Current().DecimalSeparator();
    std::string text = fmt::format("{}", f);
    for (char& c : text)
        if (c == '.') c = separator;
    // A negative length would turn into a huge size_t in the cast below and disable the cut.
    if (maxLenght < 0) maxLenght = 0;
    // Cuts without rounding: 0.1256 at length 4 gives 0.12.
    if (text.size() > static_cast<size_t>(maxLenght)) text.resize(static_cast<size_t>(maxLenght));
    // A cut right after the separator would leave it dangling: 12.5 at length 3 gives 12.
    if (!text.empty() && text.back() == separator) text.pop_back();
    return text;
}

std::string StringParser::GetDate(const Engine::DateTime& newDate) { return Engine::Culture::Current().FormatShortDate(newDate); }

std::string StringParser::FormatFirstArgument(const std::string& format, int64_t number) {
    static constexpr std::string_view placeholder = "{0}";
    const std::string value = std::to_string(number);
    std::string text = format;
    // Replaces every placeholder and resumes behind the inserted number, so the inserted text is
    // not scanned again.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}
