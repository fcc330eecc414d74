/*
 * Turns real time into whole sample frames and advances the mixer by them, either rendering into a
 * scratch buffer or just skipping.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"

namespace Engine {

NullAudioDevice::NullAudioDevice(Mode mode, int sampleRateHz) : _mode(mode), _sampleRateHz(sampleRateHz) {
    if (sampleRateHz <= 0) throw std::logic_error("NullAudioDevice: the sample rate must be positive");
}

void NullAudioDevice::Pump(AudioMixer& mixer, float unscaledDeltaSec) {
    double deltaSec = std::isfinite(unscaledDeltaSec) ? std::max(0.0f, unscaledDeltaSec) : 0.0;
    if (deltaSec > MaxPumpSec) {
        deltaSec = MaxPumpSec;
        // The rest of a long gap is dropped, and the old fraction with it.
        _carryFrames = 0.0;
    }
    // At 44100 Hz, 0.0125 s owes about 551.25 frames: 551 now, 0.25 carried.
    const double owed = deltaSec * _sampleRateHz + _carryFrames;
    const auto frames = static_cast<size_t>(owed);
    _carryFrames = owed - static_cast<double>(frames);
    _framesPumped += frames;
    if (_mode == Mode::Skip) {
        mixer.Skip(frames);
        return;
    }
    // 551 frames go out as blocks of 512 and 39.
    for (size_t done = 0; done < frames;) {
        const size_t block = std::min(ScratchFrames, frames - done);
        mixer.Mix(block, _scratch.data());
        done += block;
    }
}

}  // namespace Engine
