#pragma once
#include <cstdint>
#include <string>

namespace Platform {

// The sound service the game's managers call. A clip is named by its sound description
// ("music_wallpaper1", ...); an empty name means no clip. The app installs the real service;
// until then, and in tests that install nothing, calls go to a NullSoundService.
class ISoundService {
public:
    static constexpr int32_t NoHandle = -1;

    virtual ~ISoundService() = default;

    virtual void Init() = 0;
    // Starts `clip` looping on the music channel; a handle >= 0, or NoHandle when nothing plays.
    virtual int32_t PlayMusic(const std::string& clip, float volume) = 0;
    virtual void StopAllMusic() = 0;
    // Plays `clip` once on the sound channel (interface clicks, jingles); an empty name plays
    // nothing. Never fails: a clip the service cannot play is skipped.
    virtual void PlaySound(const std::string& clip) = 0;
    // A new scene has been loaded (the service drops what belonged to the old one).
    virtual void LevelWasLoaded() = 0;
    // Channel volumes, 0..1.
    virtual void SetSoundVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;

    // The installed service. Install(nullptr) goes back to the null service. The installer keeps
    // the service alive until it installs another one.
    static ISoundService& Current();
    static void Install(ISoundService* service);
};

}  // namespace Platform
