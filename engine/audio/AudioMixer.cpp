/*
 * Turns playing clips into stereo through a fixed pool of voice slots. Play claims a slot and
 * returns a handle of slot and generation; later calls resolve that handle and do nothing once the
 * generation has moved on. Control calls only set targets and flags, and Mix carries them out by
 * gliding gains, advancing positions and freeing voices that end or fade out. Skip moves the same
 * state forward without producing output.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr float GainSlewPerFrame = 1.0f / static_cast<float>(AudioMixer::RampFrames);

// Moves at a constant rate, so 0 to 1 takes 256 samples and 0 to 0.5 takes 128. The min and max
// make it land exactly on the target, which the equality tests in MixVoice and Mix rely on.
float Glide(float current, float target) {
    if (current < target) return std::min(target, current + GainSlewPerFrame);
    return std::max(target, current - GainSlewPerFrame);
}
}  // namespace

AudioMixer::AudioMixer(int sampleRateHz, int voiceCap) : _sampleRateHz(sampleRateHz), _voiceCap(voiceCap), _limiter(sampleRateHz > 0 ? sampleRateHz : 1) {
    if (sampleRateHz <= 0) throw std::logic_error("AudioMixer: the sample rate must be positive (44100 or 48000)");
    if (voiceCap <= 0) throw std::logic_error("AudioMixer: the voice cap must be at least 1");
    // Twice the cap leaves room for stolen voices to fade out while their replacements already
    // play. The vector is never resized again, so Voice pointers and slot numbers stay valid.
    _voices.resize(static_cast<size_t>(voiceCap) * 2);
}

float AudioMixer::ClampVolume(float volume, const char* what) {
    // NaN needs its own test: it compares false with both bounds and would pass the range check
    // below.
    if (std::isnan(volume)) {
        Log::Warning(fmt::format("Audio: {} volume is not a number; using 0", what));
        return 0.0f;
    }
    if (volume < 0.0f || volume > 1.0f) {
        const float clamped = std::clamp(volume, 0.0f, 1.0f);
        Log::Warning(fmt::format("Audio: {} volume {} is outside [0, 1]; using {}", what, volume, clamped));
        return clamped;
    }
    return volume;
}

SoundHandle AudioMixer::Play(std::shared_ptr<const AudioClip> clip, AudioChannel channel, float volume, bool loop) {
    if (!clip) throw std::logic_error("AudioMixer::Play: the clip is null; load or synthesise the clip before playing it");
    volume = ClampVolume(volume, "sound");
    if (clip->FrameCount() == 0) return {};
    Voice* voice = TakeSlot(channel);
    if (!voice) {
        Log::Warning(fmt::format("Audio: every voice is playing music; '{}' was not started", clip->Name()));
        return {};
    }
    // Read the rate before the clip is moved away. A 22050 Hz clip in a 44100 Hz mixer steps 0.5
    // clip frames per output frame.
    voice->step = static_cast<double>(clip->SampleRateHz()) / _sampleRateHz;
    voice->clip = std::move(clip);
    voice->position = 0.0;
    voice->volume = volume;
    voice->channel = channel;
    voice->loop = loop;
    voice->used = true;
    voice->fading = false;
    voice->startOrder = _nextStartOrder++;
    // A one-shot clip brings its own attack; a loop may start mid-note, so it fades in.
    voice->gain = loop ? 0.0f : TargetGain(*voice);
    // Slots in handles count from 1, and Resolve subtracts the 1 again. The generation isn't reset
    // on reuse, so handles to the slot's earlier voices stay stale.
    const auto slot = static_cast<uint32_t>(voice - _voices.data()) + 1;
    return SoundHandle{slot, voice->generation};
}

// Fading voices don't count towards the cap. Returns null only when the cap is filled by music;
// otherwise the slot returned is unused and ready for Play to fill.
AudioMixer::Voice* AudioMixer::TakeSlot(AudioChannel channel) {
    int active = 0;
    Voice* oldestSound = nullptr;
    Voice* oldestInterface = nullptr;
    for (Voice& v : _voices) {
        if (!v.used || v.fading) continue;
        ++active;
        if (v.channel == AudioChannel::Music) continue;
        Voice*& oldest = v.channel == AudioChannel::Sound ? oldestSound : oldestInterface;
        if (!oldest || v.startOrder < oldest->startOrder) oldest = &v;
    }
    // The victim keeps its slot while it fades, so the new voice normally goes into a different
    // one.
    if (active >= _voiceCap) {
        Voice* victim = oldestSound ? oldestSound : oldestInterface;
        if (!victim) return nullptr;
        BeginFade(*victim);
    }
    // With a cap of 24, at most 23 of the 48 slots are active here. The other 25 are unused or
    // fading, so oldestFading can't be null when the loop finds no unused slot.
    Voice* oldestFading = nullptr;
    for (Voice& v : _voices) {
        if (!v.used) return &v;
        if (v.fading && (!oldestFading || v.startOrder < oldestFading->startOrder)) oldestFading = &v;
    }
    // Every spare slot is still fading: cut the oldest fade short.
    Free(*oldestFading);
    return oldestFading;
}

AudioMixer::Voice* AudioMixer::Resolve(SoundHandle handle) {
    if (handle.IsNull() || handle.slot > _voices.size()) return nullptr;
    Voice& v = _voices[handle.slot - 1];
    // A fading voice is out of reach of its handle, so a stopped sound can't be revived or have
    // its volume changed.
    if (!v.used || v.fading || v.generation != handle.generation) return nullptr;
    return &v;
}

const AudioMixer::Voice* AudioMixer::Resolve(SoundHandle handle) const { return const_cast<AudioMixer*>(this)->Resolve(handle); }

// Leaves the gain alone: TargetGain now yields 0 and MixVoice glides down to it. Raising the
// generation here makes the handle stale before the sound has died away.
void AudioMixer::BeginFade(Voice& voice) {
    voice.fading = true;
    ++voice.generation;
}

void AudioMixer::Free(Voice& voice) {
    // BeginFade has already raised the generation of a fading voice, so each use of a slot raises
    // it once.
    if (!voice.fading) ++voice.generation;
    voice.used = false;
    voice.fading = false;
    voice.clip.reset();
}

void AudioMixer::Stop(SoundHandle handle) {
    if (Voice* v = Resolve(handle)) BeginFade(*v);
}

void AudioMixer::StopChannel(AudioChannel channel) {
    for (Voice& v : _voices)
        if (v.used && !v.fading && v.channel == channel) BeginFade(v);
}

void AudioMixer::StopAll() {
    for (Voice& v : _voices)
        if (v.used && !v.fading) BeginFade(v);
}

void AudioMixer::SetVolume(SoundHandle handle, float volume) {
    // Only the target changes; the audible gain follows during the next Mix. A stale handle is
    // dropped before the volume is checked, so it causes no warning.
    if (Voice* v = Resolve(handle)) v->volume = ClampVolume(volume, "sound");
}

bool AudioMixer::IsPlaying(SoundHandle handle) const { return Resolve(handle) != nullptr; }

int AudioMixer::ActiveVoiceCount() const {
    int count = 0;
    for (const Voice& v : _voices) count += v.used && !v.fading;
    return count;
}

int AudioMixer::ActiveVoiceCount(AudioChannel channel) const {
    int count = 0;
    for (const Voice& v : _voices) count += v.used && !v.fading && v.channel == channel;
    return count;
}

void AudioMixer::SetChannelVolume(AudioChannel channel, float volume) {
    _channelVolume[static_cast<size_t>(channel)] = ClampVolume(volume, "channel");
}

void AudioMixer::SetMasterVolume(float volume) { _masterVolume = ClampVolume(volume, "master"); }

// The master volume is left out because Mix applies it after the limiter.
float AudioMixer::TargetGain(const Voice& voice) const {
    if (voice.fading) return 0.0f;
    return voice.volume * _channelVolume[static_cast<size_t>(voice.channel)];
}

// Adds one voice to the bus. Position stays below the clip length at the top of the loop, which
// keeps the sample reads in bounds; Play upholds this by refusing empty clips.
void AudioMixer::MixVoice(Voice& voice, float* bus, size_t frames) {
    const std::vector<float>& samples = voice.clip->Samples();
    const size_t length = samples.size();
    const double end = static_cast<double>(length);
    const float target = TargetGain(voice);
    size_t i = 0;
    while (i < frames) {
        // Fast path: steady gain, clip at the mixer's rate, on a whole sample.
        if (voice.gain == target && voice.step == 1.0 && voice.position == std::floor(voice.position)) {
            const auto start = static_cast<size_t>(voice.position);
            // Stops at the end of the block or of the clip, whichever comes first; a loop then
            // wraps below and starts another run.
            const size_t run = std::min(frames - i, length - start);
            const float gain = voice.gain;
            for (size_t k = 0; k < run; ++k) bus[i + k] += gain * samples[start + k];
            i += run;
            voice.position += static_cast<double>(run);
        } else {
            voice.gain = Glide(voice.gain, target);
            const auto index = static_cast<size_t>(voice.position);
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
            const float a = samples[index];
            // Past the last sample a loop blends into its first sample and a one-shot into
            // silence. At position 2.5, samples 0.2 and 0.4 give 0.3.
            const float b = index + 1 < length ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
            bus[i] += voice.gain * (a + (b - a) * fraction);
            ++i;
            voice.position += voice.step;
        }
        if (voice.position >= end) {
            if (!voice.loop) {
                // Free may release the clip that samples refers to, so return without touching it
                // again.
                Free(voice);
                return;
            }
            // fmod keeps the fractional overshoot and copes with steps longer than the clip:
            // position 7 in a clip of 3 frames becomes 1.
            voice.position = std::fmod(voice.position, end);
        }
        if (voice.fading && voice.gain == 0.0f) {
            Free(voice);
            return;
        }
    }
}

// Works in blocks because the bus holds 256 frames: a request for 600 runs as 256, 256 and 88.
// Voice targets are read once per block, while gains glide per sample.
void AudioMixer::Mix(size_t frames, float* out) {
    while (frames > 0) {
        const size_t block = std::min(frames, BlockFrames);
        std::fill(_bus.begin(), _bus.begin() + static_cast<std::ptrdiff_t>(block), 0.0f);
        for (Voice& v : _voices)
            if (v.used) MixVoice(v, _bus.data(), block);
        // The limiter sees the full sum before the master volume, so turning the master down
        // doesn't alter how hard it limits.
        _limiter.Process(_bus.data(), block);
        for (size_t i = 0; i < block; ++i) {
            if (_masterGain != _masterVolume) _masterGain = Glide(_masterGain, _masterVolume);
            const float s = _bus[i] * _masterGain;
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
        out += 2 * block;
        frames -= block;
    }
}

void AudioMixer::Skip(size_t frames) {
    const double advance = static_cast<double>(frames);
    for (Voice& v : _voices) {
        if (!v.used) continue;
        // Nothing is heard during a skip, so a fade can end at once.
        if (v.fading) {
            Free(v);
            continue;
        }
        const double end = static_cast<double>(v.clip->FrameCount());
        // Loops keep their phase: a 100-frame loop at position 90 with step 0.5, skipped by 50
        // frames, reaches 115 and wraps to 15.
        v.position += advance * v.step;
        if (v.position >= end) {
            if (!v.loop) {
                Free(v);
                continue;
            }
            v.position = std::fmod(v.position, end);
        }
        // Gains jump straight to their targets, so a later Mix doesn't begin with glides left over
        // from before the skip.
        v.gain = TargetGain(v);
    }
    _masterGain = _masterVolume;
    _limiter.Reset();
}

}  // namespace Engine
