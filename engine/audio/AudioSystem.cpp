/*
 * Pairs the mixer with its output device and passes each frame's time to the device.
 */
#include "engine/audio/AudioSystem.h"

#include <stdexcept>

namespace Engine {

std::unique_ptr<AudioDevice> AudioSystem::Require(std::unique_ptr<AudioDevice> device) {
    if (!device) throw std::logic_error("AudioSystem: the device is null; pass a NullAudioDevice for silent audio");
    return device;
}

// _device is declared before _mixer, so it is already checked when the mixer asks for its rate.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, int voiceCap)
    : _device(Require(std::move(device))), _mixer(_device->SampleRateHz(), voiceCap) {}

void AudioSystem::Mix(float unscaledDeltaSec) { _device->Pump(_mixer, unscaledDeltaSec); }

}  // namespace Engine
