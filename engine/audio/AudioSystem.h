#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Backend.h"

namespace Engine {

// The engine's sound service: the mixer plus the device it plays through. app/ creates one with
// the device it picks (OpenAlAudioDevice::OpenOrNull on desktop and web, NullAudioDevice headless)
// and hands it to Runtime::SetAudio, so the frame loop's last step pumps it. Sounds are played
// through Mixer().
class AudioSystem final : public AudioOutput {
public:
    // The device is required (a programmer error otherwise); the mixer runs at its rate.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device, int voiceCap = AudioMixer::DefaultVoiceCap);
    // The frame loop keeps a pointer to it: it stays where it was made.
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& Mixer() { return _mixer; }
    const AudioMixer& Mixer() const { return _mixer; }
    AudioDevice& Device() { return *_device; }
    bool IsSilent() const { return _device->IsSilent(); }

    // The pause while an ad shows: master volume 0 while muted, 1 otherwise.
    void SetMuted(bool muted) { _mixer.SetMasterVolume(muted ? 0.0f : 1.0f); }
    bool IsMuted() const { return _mixer.MasterVolume() == 0.0f; }

    void Mix(float unscaledDeltaSec) override;

private:
    static std::unique_ptr<AudioDevice> Require(std::unique_ptr<AudioDevice> device);

    std::unique_ptr<AudioDevice> _device;
    AudioMixer _mixer;
};

}  // namespace Engine
