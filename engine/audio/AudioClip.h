#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// Immutable mono PCM: samples in [-1, 1] at a fixed rate. Clips are shared (std::shared_ptr) so
// that a voice keeps its clip alive for as long as it plays, whoever loaded it.
class AudioClip {
public:
    // sampleRateHz must be positive (a programmer error otherwise). Non-finite samples are
    // outside data gone wrong: they are replaced by silence with one warning.
    AudioClip(std::string name, int sampleRateHz, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    int SampleRateHz() const { return _sampleRateHz; }
    const std::vector<float>& Samples() const { return _samples; }
    size_t FrameCount() const { return _samples.size(); }
    double DurationSec() const { return static_cast<double>(_samples.size()) / _sampleRateHz; }
    // Largest absolute sample.
    float Peak() const { return _peak; }

private:
    std::string _name;
    int _sampleRateHz;
    std::vector<float> _samples;
    float _peak = 0.0f;
};

}  // namespace Engine
