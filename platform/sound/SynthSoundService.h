#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/MusicRender.h"
#include "engine/audio/SoundHandle.h"
#include "platform/sound/ISoundService.h"
#include "platform/sound/NullSoundService.h"

namespace Engine {
class AudioMixer;
}

namespace Platform {

// The sound service the apps install: clips come from Engine::Synthesiser and play through the
// mixer of the current Runtime's Engine::AudioSystem.
//
// - A clip is rendered the first time its name is played and kept for the rest of the run, at
//   the mixer's sample rate. Each name gets its own synthesiser seeded from the service's seed
//   and the name, so a clip sounds the same whatever order the game first asks for clips in.
// - PlaySound plays once on the Sound channel. A name the synthesiser does not know is skipped
//   with one warning per name.
// - PlayMusic loops on the Music channel. A music name with a description in the content
//   folder ("music/music_wallpaper1.json", an Engine::MusicLoop) plays that loop, rendered the
//   first time. Any other name (or a description that does not read, logged once) plays one of
//   Synthesiser::MusicNames(), see MusicClipFor.
// - RenderMusicInSteps: a described loop not rendered yet is rendered a step per frame
//   (RenderPendingMusic, which the app calls after each frame) and starts once whole, instead of
//   holding up the frame that asks for it. The page turns it on: half a minute of music takes
//   about a second of a slow phone's main thread. Off (at once) by default.
// - The volumes set the Sound channel (interface sounds follow it) and the Music channel, and
//   are applied again to a mixer the service has not played through before, so the player's
//   settings hold whichever audio system is current.
// - Without a Runtime or without an AudioSystem (headless runs) nothing is heard, but every call
//   is answered as usual: handles still count up, so the game's music bookkeeping behaves the
//   same as with a speaker.
//
// Every call is also recorded in the words of NullSoundService ("PlaySound click", ...) for the
// automation console. Single-threaded, like the mixer.
class SynthSoundService final : public ISoundService {
public:
    static constexpr uint64_t DefaultSeed = 0x506F70426F617264ull;
    // Where the music descriptions live among the content files.
    static constexpr const char* MusicContentFolder = "music";

    explicit SynthSoundService(uint64_t seed = DefaultSeed);
    SynthSoundService(const SynthSoundService&) = delete;
    SynthSoundService& operator=(const SynthSoundService&) = delete;

    void Init() override;
    int32_t PlayMusic(const std::string& clip, float volume) override;
    void StopAllMusic() override;
    void PlaySound(const std::string& clip) override;
    void LevelWasLoaded() override;
    void SetSoundVolume(float volume) override;
    void SetMusicVolume(float volume) override;
    // The app made another AudioSystem current (the web page opens its audio after the first
    // frame): the music asked for and not stopped since starts on it, from the loop's beginning.
    void AudioChanged();

    // Renders described music loops in steps of about `budgetSec` of real time per frame; 0
    // renders each at once, in the call that plays it (the default).
    void RenderMusicInSteps(double budgetSec) { _musicStepSec = budgetSec; }
    // One step of the loop being rendered; the music waiting for it starts once it is whole.
    // Call once per frame, between frames; does nothing when nothing is being rendered.
    void RenderPendingMusic();
    // Loops being rendered in steps, and music asked for that waits for one.
    size_t RenderingMusicCount() const { return _renders.size(); }
    size_t WaitingMusicCount() const { return _waitingMusic.size(); }

    // The synthesiser clip that music named `clip` plays: the name itself when the synthesiser
    // knows it; otherwise a name ending in a number N plays MusicNames()[(N - 1) mod count]
    // (consecutive wallpapers get different moods), and any other name a mood picked by a hash
    // of the name. Empty for an empty name.
    static std::string MusicClipFor(std::string_view clip);

    const std::vector<std::string>& Calls() const { return _record.Calls(); }
    void ClearCalls() { _record.ClearCalls(); }
    float SoundVolume() const { return _record.SoundVolume(); }
    float MusicVolume() const { return _record.MusicVolume(); }
    // Whether an AudioSystem is there to play through now.
    bool HasAudio() const;
    // The music started through this service that still sounds, as the game named it, oldest
    // first; empty without an AudioSystem.
    std::vector<std::string> PlayingMusic() const;
    size_t RenderedClipCount() const { return _clips.size(); }

private:
    struct Music {
        std::string clip;
        Engine::SoundHandle handle;
    };
    struct WaitingMusic {
        std::string clip;
        float volume;
        std::string key;
        int sampleRateHz;
    };
    struct Render {
        std::string key;
        std::unique_ptr<Engine::MusicRender> render;
    };

    // The mixer to play through now, or null. Meeting a mixer other than the last one drops the
    // music handles (they belong to the old mixer) and applies the volumes to the new one.
    Engine::AudioMixer* Mixer();
    // A clip the synthesiser knows by name, kept for the run. An empty name only switches the
    // kept clips to `sampleRateHz` (and gives null).
    std::shared_ptr<const Engine::AudioClip> ClipFor(const std::string& synthName, int sampleRateHz);
    std::shared_ptr<const Engine::AudioClip> MusicFor(const std::string& clip, int sampleRateHz);
    // The description of a content loop named `clip`; nullopt without one or when it does not
    // read (logged once).
    std::optional<Engine::MusicLoop> ContentLoop(const std::string& clip);
    // Plays music on the mixer at once, or, rendering in steps, once its loop is whole.
    void StartMusic(Engine::AudioMixer& mixer, const std::string& clip, float volume);
    void Play(Engine::AudioMixer& mixer, const std::string& clip, float volume, std::shared_ptr<const Engine::AudioClip> loop);
    void ApplyVolumes(Engine::AudioMixer& mixer) const;

    NullSoundService _record;
    uint64_t _seed;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>, std::less<>> _clips;
    int _clipsRateHz = 0;
    // Only compared with the current mixer, never used once another one is current.
    const Engine::AudioMixer* _lastMixer = nullptr;
    std::vector<Music> _music;
    // The music asked for since the last StopAllMusic, heard or not, for AudioChanged.
    std::vector<std::pair<std::string, float>> _wantedMusic;
    std::set<std::string, std::less<>> _warnedUnknown;
    double _musicStepSec = 0.0;
    std::deque<Render> _renders;  // oldest first; the first one is stepped
    std::vector<WaitingMusic> _waitingMusic;
};

}  // namespace Platform
