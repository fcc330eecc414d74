/*
 * Supplies local time either from the system or from a start time advanced by another clock's
 * seconds, with DateTime stopping both at its range ends.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/core/Clock.h"

namespace Engine {

DateTime SystemWallClock::LocalNow() const {
    using namespace std::chrono;
    // Read once, so that the seconds and the milliseconds come from the same instant.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms);
}

ManualWallClock::ManualWallClock(Clock& realClock, DateTime start)
    : _realClock(realClock), _start(start), _startRealSec(realClock.NowSeconds()) {}

DateTime ManualWallClock::LocalNow() const {
    return _start.AddSeconds(_realClock.NowSeconds() - _startRealSec + _offsetSec);
}

void ManualWallClock::Set(DateTime now) {
    // The shift is dropped and the real time re-read, so LocalNow continues from exactly `now`.
    _offsetSec = 0;
    _start = now;
    _startRealSec = _realClock.NowSeconds();
}

}  // namespace Engine
