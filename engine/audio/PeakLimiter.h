#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// A look-ahead peak limiter for one mono stream, the last stage of the master bus.
//
// Contract: every output sample is within [-threshold, threshold], and the gain never jumps: it
// glides down over the look-ahead window before a peak arrives (so a loud burst is turned down,
// not clipped) and recovers with an exponential release. A stream that stays under the
// threshold passes unchanged, delayed by LatencyFrames().
//
// How: the gain each sample needs (threshold / |x|, at most 1) goes through a sliding minimum
// over the window, then the release, then a moving average over the window; the average only
// ever covers minima whose windows contain the sample being output, so it can never exceed what
// that sample needs. Process allocates nothing.
class PeakLimiter {
public:
    PeakLimiter(int sampleRateHz, float lookAheadSec = 0.002f, float releaseSec = 0.08f, float threshold = 0.98f);

    // In place; output lags input by LatencyFrames().
    void Process(float* samples, size_t count);
    int LatencyFrames() const { return _windowFrames - 1; }
    float Threshold() const { return _threshold; }
    // Gain applied to the latest output sample (1 when idle).
    float CurrentGain() const { return _lastGain; }
    void Reset();

private:
    bool IsIdle() const;
    void PassThrough(float* samples, size_t count);

    float _threshold;
    float _releaseKeep;  // per-sample share of the remaining gain reduction that is kept
    int _windowFrames;

    // Delay line of LatencyFrames() input samples.
    std::vector<float> _delay;
    size_t _delayPos = 0;

    // Monotonic queue (a ring) of (sample index, required gain) for the sliding minimum.
    std::vector<uint64_t> _minIndex;
    std::vector<float> _minValue;
    size_t _minHead = 0;
    size_t _minSize = 0;

    // Ring of released gains for the moving average.
    std::vector<float> _held;
    size_t _heldPos = 0;
    double _heldSum = 0.0;

    float _released = 1.0f;
    float _lastGain = 1.0f;
    uint64_t _sampleIndex = 0;
};

}  // namespace Engine
