#pragma once
#include <array>
#include <cstddef>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// Silent output that keeps time: each pump advances the mixer by the frame's real time, so sounds
// end and music moves on exactly as they would on a speaker.
//   MixAndDiscard renders into a scratch buffer that nobody hears, so a headless run costs what a
//   real run costs (benchmarks, soak runs).
//   Skip only advances the voices (bots and tests that run tens of thousands of frames).
// A pump covers at most MaxPumpSec: after a longer gap (a stall, the app coming back) sounds resume
// where they were rather than jumping ahead. A negative or non-finite delta counts as 0.
class NullAudioDevice final : public AudioDevice {
public:
    enum class Mode { MixAndDiscard, Skip };
    static constexpr float MaxPumpSec = 0.25f;

    explicit NullAudioDevice(Mode mode = Mode::Skip, int sampleRateHz = 44100);

    int SampleRateHz() const override { return _sampleRateHz; }
    void Pump(AudioMixer& mixer, float unscaledDeltaSec) override;
    bool IsSilent() const override { return true; }
    std::string Name() const override { return "null"; }
    Mode GetMode() const { return _mode; }
    // Frames the mixer has been advanced by so far.
    size_t FramesPumped() const { return _framesPumped; }

private:
    static constexpr size_t ScratchFrames = 512;

    Mode _mode;
    int _sampleRateHz;
    double _carryFrames = 0.0;  // the fraction of a frame owed to the next pump
    size_t _framesPumped = 0;
    std::array<float, ScratchFrames * 2> _scratch{};
};

}  // namespace Engine
