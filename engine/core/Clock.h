#pragma once

namespace Engine {

// Source of monotonic real time in seconds. The desktop and web use the system's steady clock;
// headless runs and tests use a ManualClock and move it themselves.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NowSeconds() = 0;
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double NowSeconds() override;

private:
    double _origin;
};

class ManualClock final : public Clock {
public:
    double NowSeconds() override { return _now; }
    void Advance(double seconds) { _now += seconds; }
    void Set(double seconds) { _now = seconds; }

private:
    double _now = 0;
};

}  // namespace Engine
