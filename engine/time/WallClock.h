#pragma once
#include "engine/time/DateTime.h"

namespace Engine {

class Clock;

// The device's local wall clock. Players move it (forward and back); the game must cope.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime LocalNow() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    DateTime LocalNow() const override;
};

// A wall clock for headless runs: a start time that follows the frame clock, plus an offset
// that only the operator moves (`clock +S`, `clock set ...`).
class ManualWallClock final : public WallClock {
public:
    ManualWallClock(Clock& realClock, DateTime start);
    DateTime LocalNow() const override;
    void Shift(double seconds) { _offsetSec += seconds; }
    void Set(DateTime now);

private:
    Clock& _realClock;
    DateTime _start;
    double _startRealSec;
    double _offsetSec = 0;
};

}  // namespace Engine
