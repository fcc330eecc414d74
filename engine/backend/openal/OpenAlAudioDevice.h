#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// The mixer streamed to a sound card through OpenAL (OpenAL Soft on desktop, Emscripten's Web
// Audio implementation on the web): one source, a ring of queued 16-bit stereo buffers refilled
// from the mixer whenever the card has played one. Each Pump tops the queue up and restarts the
// source after an underrun.
//
// A device that disconnects while running (ALC_EXT_disconnect) or a context that never consumes
// audio (a browser page before its first tap) does not hold the game's sounds back: the device
// keeps the mixer moving with the frame's real time, silently, like the null output.
class OpenAlAudioDevice final : public AudioDevice {
public:
    static constexpr int BufferCount = 4;
    static constexpr int BufferFrames = 1024;  // 4 x 1024 frames: ~93 ms queued at 44.1 kHz

    // Opens the named device (empty: the system's default). When no device or context opens,
    // logs one warning and returns a silent NullAudioDevice instead: never a crash.
    static std::unique_ptr<AudioDevice> OpenOrNull(const std::string& deviceName = {}, int sampleRateHz = 44100);

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    int SampleRateHz() const override { return _sampleRateHz; }
    void Pump(AudioMixer& mixer, float unscaledDeltaSec) override;
    bool IsSilent() const override { return _lost; }
    std::string Name() const override { return _name; }

private:
    struct Native;

    OpenAlAudioDevice(std::unique_ptr<Native> native, std::string name, int sampleRateHz);
    void Fill(AudioMixer& mixer, uint32_t buffer);
    bool CheckConnected();
    void AdvanceSilently(AudioMixer& mixer, float unscaledDeltaSec);

    std::unique_ptr<Native> _native;
    std::string _name;
    int _sampleRateHz;
    bool _lost = false;
    double _starvedSec = 0.0;  // real time during which the card took no buffer
    double _carryFrames = 0.0;
    std::vector<float> _mixBuffer;
    std::vector<int16_t> _pcm;
};

}  // namespace Engine
