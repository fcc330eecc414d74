#pragma once
#include <cstdint>

namespace Engine {

class Clock;

// Frame time. Scaled ("game") time advances by the real frame delta times the time scale, so it
// stands still at scale 0; unscaled time always follows the clock. A long stall is clamped to
// MaximumDeltaSec so that one hitch never skips a whole countdown.
class Time {
public:
    static constexpr float MaximumDeltaSec = 1.0f / 3.0f;

    explicit Time(Clock& clock);

    // Called once per frame by the frame loop, before anything reads the frame's values.
    void Advance();

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double TimeSinceStart() const { return _time; }          // scaled seconds
    double UnscaledTime() const { return _unscaledTime; }     // real seconds of frames so far
    double RealtimeSinceStartup() const;                      // the clock right now
    uint64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    Clock& GetClock() const { return *_clock; }

private:
    Clock* _clock;
    double _startSeconds;
    double _lastSeconds;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _unscaledTime = 0;
    uint64_t _frameCount = 0;
    float _timeScale = 1;
};

}  // namespace Engine
