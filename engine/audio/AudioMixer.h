#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundHandle.h"

namespace Engine {

// Plays clips on voices and renders them to interleaved stereo.
//
// Voices are centred mono. Each voice's gain is volume x channel volume; the voices sum into one
// bus, which goes through a PeakLimiter and then the master volume, so any number of voices
// started together stays within [-1, 1] without hard clipping. Gain changes (volumes, Stop,
// stealing) glide over RampFrames samples instead of jumping, so none of them clicks.
//
// At most VoiceCap() voices sound at once; playing one more steals the oldest Sound voice (then
// the oldest Interface voice; music is never stolen). Clips at another sample rate are resampled
// linearly. Mix and Skip allocate nothing. Single-threaded: call everything from the thread that
// mixes (the main thread, once per frame).
class AudioMixer {
public:
    static constexpr int DefaultSampleRateHz = 44100;
    static constexpr int DefaultVoiceCap = 24;
    static constexpr int RampFrames = 256;

    explicit AudioMixer(int sampleRateHz = DefaultSampleRateHz, int voiceCap = DefaultVoiceCap);

    int SampleRateHz() const { return _sampleRateHz; }
    int VoiceCap() const { return _voiceCap; }
    // Output lags Play by this many frames (the limiter's look-ahead).
    int LatencyFrames() const { return _limiter.LatencyFrames(); }

    // volume in [0, 1] (out-of-range values are clamped with a warning). A null clip is a
    // programmer error; an empty clip plays nothing and gives the null handle. When the cap is
    // full of music the new voice is refused (null handle, one warning).
    SoundHandle Play(std::shared_ptr<const AudioClip> clip, AudioChannel channel, float volume = 1.0f, bool loop = false);
    // Fades the voice out; the handle is stale at once. No-op for stale or null handles.
    void Stop(SoundHandle handle);
    void StopChannel(AudioChannel channel);
    void StopAll();
    void SetVolume(SoundHandle handle, float volume);
    bool IsPlaying(SoundHandle handle) const;
    // Voices sounding now, fading ones excluded.
    int ActiveVoiceCount() const;
    int ActiveVoiceCount(AudioChannel channel) const;

    void SetChannelVolume(AudioChannel channel, float volume);
    float ChannelVolume(AudioChannel channel) const { return _channelVolume[static_cast<size_t>(channel)]; }
    void SetMasterVolume(float volume);
    float MasterVolume() const { return _masterVolume; }

    // Renders `frames` frames of interleaved stereo into out[0 .. 2 * frames).
    void Mix(size_t frames, float* out);
    // Advances every voice by `frames` frames without rendering (silent outputs).
    void Skip(size_t frames);

private:
    static constexpr size_t BlockFrames = 256;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip frames
        double step = 1.0;      // clip frames per output frame
        float volume = 1.0f;
        float gain = 0.0f;  // applied now; glides towards the target
        AudioChannel channel = AudioChannel::Sound;
        bool loop = false;
        bool used = false;
        bool fading = false;  // stopped or stolen: glides to silence, then frees its slot
        uint32_t generation = 1;
        uint64_t startOrder = 0;
    };

    Voice* Resolve(SoundHandle handle);
    const Voice* Resolve(SoundHandle handle) const;
    Voice* TakeSlot(AudioChannel channel);
    void BeginFade(Voice& voice);
    void Free(Voice& voice);
    float TargetGain(const Voice& voice) const;
    void MixVoice(Voice& voice, float* bus, size_t frames);
    static float ClampVolume(float volume, const char* what);

    int _sampleRateHz;
    int _voiceCap;
    std::vector<Voice> _voices;  // VoiceCap() sounding plus as many fading
    std::array<float, AudioChannelCount> _channelVolume{1.0f, 1.0f, 1.0f};
    float _masterVolume = 1.0f;
    float _masterGain = 1.0f;
    uint64_t _nextStartOrder = 1;
    PeakLimiter _limiter;
    std::array<float, BlockFrames> _bus{};
};

}  // namespace Engine
