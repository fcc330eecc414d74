#include "engine/backend/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace Engine {

struct OpenAlAudioDevice::Native {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::array<ALuint, BufferCount> buffers{};
    std::array<ALuint, BufferCount> free{};  // buffers waiting to be filled and queued
    int freeCount = 0;
    bool canReportDisconnect = false;
    bool hasSource = false;
    bool hasBuffers = false;

    ~Native() {
        if (context) {
            alcMakeContextCurrent(context);
            if (hasSource) {
                alSourceStop(source);
                alSourcei(source, AL_BUFFER, 0);
                alDeleteSources(1, &source);
            }
            if (hasBuffers) alDeleteBuffers(BufferCount, buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioDevice> OpenAlAudioDevice::OpenOrNull(const std::string& deviceName, int sampleRateHz) {
    const std::string shownName = deviceName.empty() ? "the default device" : fmt::format("device '{}'", deviceName);
    auto fallBack = [&](const char* why) -> std::unique_ptr<AudioDevice> {
        Log::Warning(fmt::format("Audio: OpenAL could not use {} ({}); sound is off for this run", shownName, why));
        return std::make_unique<NullAudioDevice>(NullAudioDevice::Mode::Skip, sampleRateHz);
    };

    auto native = std::make_unique<Native>();
    native->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!native->device) return fallBack("no such device, or no sound card");
    // OpenAL Soft mixes in periods of its own (about 20 ms by default); periods of one buffer
    // keep its share of the latency as small as ours.
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRateHz, ALC_REFRESH, std::max(1, sampleRateHz / BufferFrames), 0};
    native->context = alcCreateContext(native->device, attributes);
    if (!native->context) {
        // An implementation may refuse an attribute it does not know rather than ignore it
        // (Emscripten's Web Audio one refuses ALC_REFRESH): the rate alone then.
        const ALCint rateOnly[] = {ALC_FREQUENCY, sampleRateHz, 0};
        native->context = alcCreateContext(native->device, rateOnly);
    }
    if (!native->context) return fallBack("no context");
    if (!alcMakeContextCurrent(native->context)) return fallBack("the context cannot be made current");
    alGetError();
    alGenSources(1, &native->source);
    native->hasSource = alGetError() == AL_NO_ERROR;
    if (!native->hasSource) return fallBack("no source");
    alGenBuffers(BufferCount, native->buffers.data());
    native->hasBuffers = alGetError() == AL_NO_ERROR;
    if (!native->hasBuffers) return fallBack("no buffers");
    native->free = native->buffers;
    native->freeCount = BufferCount;
    native->canReportDisconnect = alcIsExtensionPresent(native->device, "ALC_EXT_disconnect") == ALC_TRUE;

    const ALCchar* specifier = alcGetString(native->device, ALC_DEVICE_SPECIFIER);
    std::string name = specifier ? specifier : "OpenAL";
    Log::Info(fmt::format("Audio: playing through OpenAL on '{}' at {} Hz", name, sampleRateHz));
    return std::unique_ptr<AudioDevice>(new OpenAlAudioDevice(std::move(native), std::move(name), sampleRateHz));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Native> native, std::string name, int sampleRateHz)
    : _native(std::move(native)), _name(std::move(name)), _sampleRateHz(sampleRateHz),
      _mixBuffer(static_cast<size_t>(BufferFrames) * 2), _pcm(static_cast<size_t>(BufferFrames) * 2) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

bool OpenAlAudioDevice::CheckConnected() {
#ifdef ALC_CONNECTED
    if (_native->canReportDisconnect) {
        ALCint connected = 1;
        alcGetIntegerv(_native->device, ALC_CONNECTED, 1, &connected);
        return connected != 0;
    }
#endif
    return true;
}

void OpenAlAudioDevice::AdvanceSilently(AudioMixer& mixer, float unscaledDeltaSec) {
    const double deltaSec = std::isfinite(unscaledDeltaSec) ? std::clamp(static_cast<double>(unscaledDeltaSec), 0.0, 0.25) : 0.0;
    const double owed = deltaSec * _sampleRateHz + _carryFrames;
    const auto frames = static_cast<size_t>(owed);
    _carryFrames = owed - static_cast<double>(frames);
    mixer.Skip(frames);
}

void OpenAlAudioDevice::Fill(AudioMixer& mixer, uint32_t buffer) {
    mixer.Mix(static_cast<size_t>(BufferFrames), _mixBuffer.data());
    for (size_t i = 0; i < _mixBuffer.size(); ++i)
        _pcm[i] = static_cast<int16_t>(std::lrint(std::clamp(_mixBuffer[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(), static_cast<ALsizei>(_pcm.size() * sizeof(int16_t)), _sampleRateHz);
    if (_tap) _tap(_mixBuffer.data(), static_cast<size_t>(BufferFrames), _framesHanded);
    _framesHanded += static_cast<uint64_t>(BufferFrames);
}

void OpenAlAudioDevice::Pump(AudioMixer& mixer, float unscaledDeltaSec) {
    if (_lost) {
        AdvanceSilently(mixer, unscaledDeltaSec);
        return;
    }
    if (!CheckConnected()) {
        _lost = true;
        Log::Warning(fmt::format("Audio: the sound device '{}' was disconnected; sound is off for this run", _name));
        AdvanceSilently(mixer, unscaledDeltaSec);
        return;
    }
    Native& n = *_native;
    ALint state = 0;
    alGetSourcei(n.source, AL_SOURCE_STATE, &state);
    ALint processed = 0;
    alGetSourcei(n.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && n.freeCount < BufferCount; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(n.source, 1, &buffer);
        n.free[static_cast<size_t>(n.freeCount++)] = buffer;
        _framesUnqueued += static_cast<uint64_t>(BufferFrames);
    }
    ALint offset = 0;
    alGetSourcei(n.source, AL_SAMPLE_OFFSET, &offset);
    _framesPlayed = std::min(_framesHanded, _framesUnqueued + static_cast<uint64_t>(std::max(0, offset)));
    // A source that stopped on its own played out everything queued: the card went without.
    // After a normal frame that means the queue is too short for this machine; after a hitch
    // (loading, the app coming back) no queue short enough to be quick would have helped.
    const auto now = std::chrono::steady_clock::now();
    const double gapSec = _started ? std::chrono::duration<double>(now - _lastPump).count() : 0.0;
    _lastPump = now;
    if (_started && state == AL_STOPPED) {
        ++_underruns;
        _fedSec = 0.0;
        if (gapSec <= NormalFrameSec) {
            _queueBuffers = std::min(MaxBufferCount, _queueBuffers + 1);
            if (KeepsLengthThatFed) _floorBuffers = _queueBuffers;
        }
    } else if (_queueBuffers > _floorBuffers && (_fedSec += gapSec) >= ShrinkAfterSec) {
        // Kept fed for a while (the slow frames of loading are over): try one buffer less.
        _fedSec = 0.0;
        --_queueBuffers;
    }
    const int queued = BufferCount - n.freeCount;
    if (queued >= _queueBuffers) {
        // The card took nothing. Longer than the queue lasts means it is not playing at all (a
        // suspended page): keep the sounds moving so they do not pile up for later.
        _starvedSec += std::isfinite(unscaledDeltaSec) ? std::max(0.0f, unscaledDeltaSec) : 0.0f;
        const double queuedSec = static_cast<double>(queued) * BufferFrames / _sampleRateHz;
        if (_starvedSec > queuedSec + 0.1) AdvanceSilently(mixer, unscaledDeltaSec);
        return;
    }
    _starvedSec = 0.0;
    for (int i = queued; i < _queueBuffers; ++i) {
        const ALuint buffer = n.free[static_cast<size_t>(--n.freeCount)];
        Fill(mixer, buffer);
        alSourceQueueBuffers(n.source, 1, &buffer);
    }
    if (state != AL_PLAYING) {
        alSourcePlay(n.source);
        _started = true;
    }
}

}  // namespace Engine
