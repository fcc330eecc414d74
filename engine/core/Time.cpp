/*
 * Turns clock readings into per-frame deltas and running totals, both scaled and unscaled.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace Engine {

Time::Time(Clock& clock) : _clock(&clock), _startSeconds(clock.NowSeconds()), _lastSeconds(_startSeconds) {}

void Time::Advance() {
    const double now = _clock->NowSeconds();
    const double raw = std::max(0.0, now - _lastSeconds);
    _lastSeconds = now;
    // A 2 s stall at scale 0.5 counts as about 0.333 s unscaled and 0.167 s scaled; the rest is
    // dropped, since _lastSeconds already holds now.
    _unscaledDeltaTime = static_cast<float>(std::min<double>(raw, MaximumDeltaSec));
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _unscaledTime += _unscaledDeltaTime;
    _time += _deltaTime;
    ++_frameCount;
}

double Time::RealtimeSinceStartup() const { return _clock->NowSeconds() - _startSeconds; }

void Time::SetTimeScale(float scale) {
    // Written as a negation so that NaN is refused too.
    if (!(scale >= 0.0f)) throw std::invalid_argument("Time scale must be 0 or more");
    _timeScale = scale;
}

}  // namespace Engine
