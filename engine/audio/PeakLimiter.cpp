#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

PeakLimiter::PeakLimiter(int sampleRateHz, float lookAheadSec, float releaseSec, float threshold) : _threshold(threshold) {
    if (sampleRateHz <= 0) throw std::logic_error("PeakLimiter: the sample rate must be positive");
    if (!(threshold > 0.0f && threshold <= 1.0f)) throw std::logic_error("PeakLimiter: the threshold must be in (0, 1]");
    if (!(lookAheadSec >= 0.0f) || !(releaseSec > 0.0f))
        throw std::logic_error("PeakLimiter: the look-ahead must be >= 0 s and the release > 0 s");
    _windowFrames = std::max(1, static_cast<int>(std::lround(lookAheadSec * sampleRateHz)));
    _releaseKeep = static_cast<float>(std::exp(-1.0 / (static_cast<double>(releaseSec) * sampleRateHz)));
    _delay.assign(static_cast<size_t>(_windowFrames - 1), 0.0f);
    _minIndex.assign(static_cast<size_t>(_windowFrames), 0);
    _minValue.assign(static_cast<size_t>(_windowFrames), 1.0f);
    _held.assign(static_cast<size_t>(_windowFrames), 1.0f);
    Reset();
}

void PeakLimiter::Reset() {
    std::fill(_delay.begin(), _delay.end(), 0.0f);
    std::fill(_held.begin(), _held.end(), 1.0f);
    _delayPos = 0;
    _minHead = 0;
    _minSize = 0;
    _heldPos = 0;
    _heldSum = static_cast<double>(_windowFrames);
    _released = 1.0f;
    _lastGain = 1.0f;
    _sampleIndex = 0;
}

bool PeakLimiter::IsIdle() const {
    // The held sum is exactly the window length only when every held gain is exactly 1.
    return _released == 1.0f && _heldSum == static_cast<double>(_windowFrames) && (_minSize == 0 || _minValue[_minHead] == 1.0f);
}

void PeakLimiter::Process(float* samples, size_t count) {
    if (IsIdle()) {
        bool quiet = true;
        for (size_t i = 0; i < count && quiet; ++i) quiet = std::fabs(samples[i]) <= _threshold;
        if (quiet) {
            PassThrough(samples, count);
            return;
        }
    }
    const size_t window = static_cast<size_t>(_windowFrames);
    const double inverseWindow = 1.0 / static_cast<double>(_windowFrames);
    for (size_t i = 0; i < count; ++i) {
        const float x = samples[i];
        const float magnitude = std::fabs(x);
        const float required = magnitude > _threshold ? _threshold / magnitude : 1.0f;

        // Sliding minimum of the required gain over the last `window` samples.
        while (_minSize > 0 && _minIndex[_minHead] + window <= _sampleIndex) {
            if (++_minHead == window) _minHead = 0;
            --_minSize;
        }
        auto backOf = [&](size_t size) {
            const size_t at = _minHead + size;
            return at >= window ? at - window : at;
        };
        while (_minSize > 0 && _minValue[backOf(_minSize - 1)] >= required) --_minSize;
        const size_t back = backOf(_minSize);
        _minIndex[back] = _sampleIndex;
        _minValue[back] = required;
        ++_minSize;
        const float windowMin = _minValue[_minHead];

        // Instant reduction, exponential recovery towards 1.
        _released = std::min(windowMin, 1.0f - (1.0f - _released) * _releaseKeep);

        _heldSum += static_cast<double>(_released) - _held[_heldPos];
        _held[_heldPos] = _released;
        if (++_heldPos == window) {
            _heldPos = 0;
            // Re-add exactly once per window so rounding cannot creep into the average.
            double exact = 0.0;
            for (float h : _held) exact += h;
            _heldSum = exact;
        }
        const float gain = std::min(1.0f, static_cast<float>(_heldSum * inverseWindow));

        float delayed = x;
        if (!_delay.empty()) {
            delayed = _delay[_delayPos];
            _delay[_delayPos] = x;
            if (++_delayPos == _delay.size()) _delayPos = 0;
        }
        // The clamp only absorbs float rounding of the average; the gain already bounds the peak.
        samples[i] = std::clamp(delayed * gain, -_threshold, _threshold);
        _lastGain = gain;
        ++_sampleIndex;
    }
}

void PeakLimiter::PassThrough(float* samples, size_t count) {
    // Idle and under the threshold: the gain stays exactly 1, only the delay runs. The state is
    // left as the full path would leave it: one queued minimum of 1 for the latest sample.
    if (!_delay.empty()) {
        for (size_t i = 0; i < count; ++i) {
            const float x = samples[i];
            samples[i] = _delay[_delayPos];
            _delay[_delayPos] = x;
            if (++_delayPos == _delay.size()) _delayPos = 0;
        }
    }
    if (count == 0) return;
    _sampleIndex += count;
    _minHead = 0;
    _minSize = 1;
    _minIndex[0] = _sampleIndex - 1;
    _minValue[0] = 1.0f;
    _heldPos = (_heldPos + count) % static_cast<size_t>(_windowFrames);
    _lastGain = 1.0f;
}

}  // namespace Engine
