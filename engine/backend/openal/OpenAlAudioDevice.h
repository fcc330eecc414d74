#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace Engine {

// The mixer streamed to a sound card through OpenAL (OpenAL Soft on desktop, Emscripten's Web
// Audio implementation on the web): one source, a short ring of queued 16-bit stereo buffers
// refilled from the mixer whenever the card has played one. Each Pump tops the queue up and
// restarts the source after an underrun.
//
// Latency: a sound started in a frame is mixed at that frame's pump, behind what is still queued,
// so the queue is kept short: StartBufferCount buffers of BufferFrames (17 ms at 44.1 kHz), and
// OpenAL Soft is asked (ALC_REFRESH) to mix in periods of the same size instead of its default
// ~20 ms ones. A frame that runs longer than the queue lasts leaves the card without audio: each
// such underrun is counted (Underruns); one after a normal frame also lengthens the queue by one
// buffer, up to MaxBufferCount, and every ShrinkAfterSec without one gives a buffer back, so the
// queue follows the shortest length this machine keeps fed now (loading's slow frames pass).
//
// A device that disconnects while running (ALC_EXT_disconnect) or a context that never consumes
// audio (a browser page before its first tap) does not hold the game's sounds back: the device
// keeps the mixer moving with the frame's real time, silently, like the null output.
class OpenAlAudioDevice final : public AudioDevice {
public:
    static constexpr int BufferFrames = 256;
    static constexpr int StartBufferCount = 3;
    static constexpr int MaxBufferCount = 8;
    // Pumps further apart than this (in real time) are hitches, not frames: an underrun after one
    // is counted but does not lengthen the queue.
    static constexpr double NormalFrameSec = 0.05;
    // A lengthened queue that has not run dry for this long gives a buffer back.
    static constexpr double ShrinkAfterSec = 1.0;
    // A browser's audio clock moves in steps of its own output period (20 to 30 ms in Chromium),
    // which stays the same for the whole run: a queue that ran dry in a normal frame there is too
    // short for good, so on the web the queue never shrinks back below the length that followed
    // such an underrun. Elsewhere it does, as the machine's load comes and goes.
#if defined(__EMSCRIPTEN__)
    static constexpr bool KeepsLengthThatFed = true;
#else
    static constexpr bool KeepsLengthThatFed = false;
#endif
    // Kept for callers that size things by the queue: the most it can ever hold.
    static constexpr int BufferCount = MaxBufferCount;

    // Sees every block of interleaved stereo as it is handed to the card, with the position of
    // its first frame in the stream (frames handed since the device opened).
    using Tap = std::function<void(const float* interleaved, size_t frames, uint64_t streamFrame)>;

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
    uint64_t Underruns() const override { return _underruns; }

    // Buffers the queue is kept at now (StartBufferCount .. MaxBufferCount).
    int QueueBuffers() const { return _queueBuffers; }
    // Frames handed to the card so far, and how many of them it had played at the last Pump.
    uint64_t FramesHanded() const { return _framesHanded; }
    uint64_t FramesPlayed() const { return _framesPlayed; }
    void SetTap(Tap tap) { _tap = std::move(tap); }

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
    int _queueBuffers = StartBufferCount;
    int _floorBuffers = StartBufferCount;  // the shortest the queue shrinks back to
    uint64_t _underruns = 0;
    uint64_t _framesHanded = 0;
    uint64_t _framesUnqueued = 0;  // of the buffers the card has finished with
    uint64_t _framesPlayed = 0;
    bool _started = false;
    std::chrono::steady_clock::time_point _lastPump;
    double _fedSec = 0.0;  // real time since the last underrun or change of queue length
    Tap _tap;
    std::vector<float> _mixBuffer;
    std::vector<int16_t> _pcm;
};

}  // namespace Engine
