#pragma once
#include <string>
#include <vector>

#include "platform/sound/ISoundService.h"

namespace Platform {

// A silent sound service that records what it was asked, in order ("PlayMusic clip 0.5", ...),
// so tests can check the calls; handles count up from 0.
class NullSoundService final : public ISoundService {
public:
    void Init() override;
    int32_t PlayMusic(const std::string& clip, float volume) override;
    void StopAllMusic() override;
    void PlaySound(const std::string& clip) override;
    void LevelWasLoaded() override;
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;

    const std::vector<std::string>& Calls() const { return _calls; }
    void ClearCalls() { _calls.clear(); }
    float SoundVolume() const { return _soundVolume; }
    float MusicVolume() const { return _musicVolume; }

private:
    std::vector<std::string> _calls;
    int32_t _nextHandle = 0;
    float _soundVolume = 1;
    float _musicVolume = 1;
};

}  // namespace Platform
