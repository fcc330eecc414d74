/*
 * Converts between the single millisecond count a DateTime holds and calendar fields, Unix seconds
 * and ISO text. Building goes through DaysFromCivil, is shifted by kEpochDays to count from year
 * 1, and is clamped by FromMilliseconds; the date getters undo the shift and run CivilFromDays.
 * Fields are not checked on building, only by TryParseIso, so an hour of 24 simply carries into
 * the next day.
 */
#include "engine/time/DateTime.h"

#include <cstdio>

namespace Engine {

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day is the last day of its year and month offsets
    // do not depend on it. 1970-01-01 becomes year 1969, day 306, which gives 584388 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}
const int64_t kEpochDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    return FromMilliseconds(((days * 24 + hour) * 60 + minute) * 60000 + int64_t{second} * 1000 + millisecond);
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    const double ms = static_cast<double>(kEpochDays) * 86400000.0 + seconds * 1000.0;
    // The negated test also sends NaN to MinValue. Both ends are settled before the cast, since
    // converting a double outside the int64_t range is undefined.
    if (!(ms > 0.0)) return MinValue();
    if (ms >= static_cast<double>(MaxMilliseconds)) return MaxValue();
    return FromMilliseconds(static_cast<int64_t>(ms));
}

double DateTime::ToUnixSeconds() const { return static_cast<double>(_ms - kEpochDays * 86400000) / 1000.0; }

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(_ms / 86400000 - kEpochDays, y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(_ms / 86400000 - kEpochDays, y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(_ms / 86400000 - kEpochDays, y, m, d);
    return d;
}
int DateTime::DayOfWeek() const {
    const int64_t daysSince1970 = _ms / 86400000 - kEpochDays;
    // The remainder is negative before 1970, so 7 is added first: the day before the epoch gives
    // (-1 + 7 + 4) % 7 = 3, a Wednesday.
    return static_cast<int>(((daysSince1970 % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

std::string DateTime::ToIso() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return buffer;
}

bool DateTime::TryParseIso(const std::string& text, DateTime& out) {
    int y, mo, d, h, mi, s, ms = 0;
    char tail = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
    // Nineteen characters is the full form, so shortened fields such as 2024-1-5T1:2:3 fail here.
    if (consumed < 19) return false;
    if (static_cast<size_t>(consumed) < text.size()) {
        int extra = 0;
        if (std::sscanf(text.c_str() + consumed, ".%3d%n%c", &ms, &extra, &tail) < 1 || static_cast<size_t>(consumed + extra) != text.size())
            return false;
    }
    if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || y < 1) return false;
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month was range-checked above, so the index is in bounds; 29 February passes only in
    // leap years, so 1900 fails and 2000 passes.
    if (d > monthDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return false;
    out = FromParts(y, mo, d, h, mi, s, ms);
    return true;
}

}  // namespace Engine
