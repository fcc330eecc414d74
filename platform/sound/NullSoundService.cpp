/*
 * Records sound calls as text and plays nothing. It also holds the process-wide sound service
 * pointer, and the recorder kept here answers Current while that pointer is null.
 */
#include "platform/sound/NullSoundService.h"

#include <fmt/format.h>

namespace Platform {

namespace {
NullSoundService& Fallback() {
    static NullSoundService service;
    return service;
}
ISoundService*& Installed() {
    static ISoundService* service = nullptr;
    return service;
}
}  // namespace

ISoundService& ISoundService::Current() {
    ISoundService* service = Installed();
    return service ? *service : Fallback();
}

void ISoundService::Install(ISoundService* service) { Installed() = service; }

void NullSoundService::Init() { _calls.emplace_back("Init"); }

int32_t NullSoundService::PlayMusic(const std::string& clip, float volume) {
    // An empty clip is neither recorded nor given a handle, so the handle count follows the
    // recorded music calls.
    if (clip.empty()) return NoHandle;
    _calls.push_back(fmt::format("PlayMusic {} {}", clip, volume));
    return _nextHandle++;
}

void NullSoundService::StopAllMusic() { _calls.emplace_back("StopAllMusic"); }
void NullSoundService::PlaySound(const std::string& clip) {
    if (!clip.empty()) _calls.push_back("PlaySound " + clip);
}

void NullSoundService::LevelWasLoaded() { _calls.emplace_back("LevelWasLoaded"); }

// The volume is stored and logged exactly as given, with no clamping; callers that feed a mixer
// must limit it themselves.
void NullSoundService::SetSoundVolume(float volume) {
    _soundVolume = volume;
    _calls.push_back(fmt::format("SetSoundVolume {}", volume));
}

void NullSoundService::SetMusicVolume(float volume) {
    _musicVolume = volume;
    _calls.push_back(fmt::format("SetMusicVolume {}", volume));
}

}  // namespace Platform
