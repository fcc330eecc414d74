#pragma once
#include <cstdint>
#include <string>

namespace Engine {

class AudioMixer;

// Where the mixer's output goes: a sound card (engine/backend/openal) or nowhere (NullAudioDevice).
// The AudioSystem calls Pump once per frame; the device pulls as much audio from the mixer as it
// needs to stay ahead of playback.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The rate the device wants the mixer to run at.
    virtual int SampleRateHz() const = 0;
    // unscaledDeltaSec: real time since the last pump (devices without a clock of their own
    // advance by it; it may be 0 or, after a stall, large).
    virtual void Pump(AudioMixer& mixer, float unscaledDeltaSec) = 0;
    // True when nothing reaches a speaker.
    virtual bool IsSilent() const = 0;
    // For the log and the console ("null", "OpenAL Soft", ...).
    virtual std::string Name() const = 0;
    // Times the card ran out of audio since the device opened (devices without a card: 0).
    virtual uint64_t Underruns() const { return 0; }
};

}  // namespace Engine
