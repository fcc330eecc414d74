#pragma once
#include <cmath>
#include <compare>
#include <cstdint>
#include <string>

namespace Engine {

// A local (wall-clock) date and time with millisecond resolution, no time zone attached: what
// the device's clock shows. Stored as milliseconds since 0001-01-01 00:00:00.
//
// Every value lies within the years 1 to 9999, the ones ToIso writes with four digits and
// TryParseIso and the culture's formats read back: building or moving a date past either end
// stops at that end (MinValue, MaxValue), so nothing the game stores can become unreadable.
class DateTime {
public:
    // 9999-12-31T23:59:59.999.
    static constexpr int64_t MaxMilliseconds = 315537897599999;

    DateTime() = default;
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static DateTime FromMilliseconds(int64_t ms) {
        DateTime d;
        d._ms = ms < 0 ? 0 : (ms > MaxMilliseconds ? MaxMilliseconds : ms);
        return d;
    }
    static DateTime MinValue() { return FromMilliseconds(0); }
    static DateTime MaxValue() { return FromMilliseconds(MaxMilliseconds); }
    // Seconds since 1970-01-01 00:00:00 of the same wall clock.
    static DateTime FromUnixSeconds(double seconds);
    double ToUnixSeconds() const;

    int64_t Milliseconds() const { return _ms; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_ms / 3600000) % 24); }
    int Minute() const { return static_cast<int>((_ms / 60000) % 60); }
    int Second() const { return static_cast<int>((_ms / 1000) % 60); }
    int Millisecond() const { return static_cast<int>(_ms % 1000); }
    int DayOfWeek() const;  // 0 = Sunday
    DateTime Date() const { return FromMilliseconds(_ms - _ms % 86400000); }

    // Rounded to the nearest millisecond: sums of frame times land a hair below whole seconds.
    // Stops at MinValue and MaxValue; NaN moves nothing.
    DateTime AddSeconds(double seconds) const {
        const double target = static_cast<double>(_ms) + seconds * 1000.0;
        if (!(target == target)) return *this;
        if (target <= 0.0) return MinValue();
        if (target >= static_cast<double>(MaxMilliseconds)) return MaxValue();
        return FromMilliseconds(std::llround(target));
    }
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // this - other, in seconds.
    double SecondsSince(const DateTime& other) const { return static_cast<double>(_ms - other._ms) / 1000.0; }

    // "YYYY-MM-DDTHH:MM:SS"; parsing accepts the same, with optional ".mmm".
    std::string ToIso() const;
    static bool TryParseIso(const std::string& text, DateTime& out);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    int64_t _ms = 0;
};

}  // namespace Engine
