/*
 * Plays music and sounds rendered by the synthesiser through the current runtime's mixer. Calls
 * are also passed to an inner recorder, which supplies the music ids and remembers the volumes.
 * Rendered clips are cached for one sample rate at a time. Music described in content files can be
 * rendered in steps: StartMusic queues it, RenderPendingMusic advances it and starts it when done.
 * The wanted music is remembered apart from what plays, so AudioChanged can start it on a new
 * mixer.
 */
#include "platform/sound/SynthSoundService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/audio/AudioMixer.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Platform {

namespace {

// The hash picks moods and seeds renders, so it must give the same value on every run and
// platform, which std::hash does not promise. The unsigned cast keeps bytes above 127 from being
// sign-extended.
uint64_t Fnv1a(std::string_view text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// The mixer refuses volumes outside [0, 1] with a warning each time; a setting gone wrong is
// reported once, where it is set, and applied as the nearest sane value.
float SaneVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// NaN is caught as well: it is replaced by 0, and 0 compares unequal to NaN. A volume of 1.5 is
// reported as using 1.
void WarnIfInsane(const char* what, float volume) {
    if (SaneVolume(volume) != volume)
        Engine::Log::Warning(fmt::format("Sound: {} volume {} is outside [0, 1]; using {}", what, volume, SaneVolume(volume)));
}

// Null when no runtime is current or its audio is not an AudioSystem, as when it runs without
// sound.
Engine::AudioMixer* CurrentMixer() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    auto* audio = dynamic_cast<Engine::AudioSystem*>(Engine::Runtime::Current().Audio());
    return audio ? &audio->Mixer() : nullptr;
}

}  // namespace

SynthSoundService::SynthSoundService(uint64_t seed) : _seed(seed) {}

// Maps a music name to one the synthesiser knows: an exact match first, then the number at its
// end, then a hash of the name. The same name therefore keeps its mood.
std::string SynthSoundService::MusicClipFor(std::string_view clip) {
    if (clip.empty()) return {};
    if (Engine::Synthesiser::HasClip(clip)) return std::string(clip);
    const std::vector<std::string>& moods = Engine::Synthesiser::MusicNames();
    // Only the last digits count, so a long number cannot overflow.
    size_t digits = 0;
    while (digits < clip.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(clip[clip.size() - 1 - digits]))) ++digits;
    if (digits > 0) {
        const uint64_t number = std::stoull(std::string(clip.substr(clip.size() - digits)));
        // Numbers count from 1 and wrap round: "music_wallpaper1" takes moods[0], and with four
        // moods a 6 would take moods[1]. A 0 falls through to the hash.
        if (number > 0) return moods[(number - 1) % moods.size()];
    }
    return moods[Fnv1a(clip) % moods.size()];
}

// Fetches the mixer and adopts it when it differs from the last one. Handles in _music belong to
// the old mixer, so they are dropped, and the new one gets the remembered volumes. Losing the
// mixer is noted too, so its return counts as a change.
Engine::AudioMixer* SynthSoundService::Mixer() {
    Engine::AudioMixer* mixer = CurrentMixer();
    if (mixer && mixer != _lastMixer) {
        _music.clear();
        _waitingMusic.clear();  // it waited for the old mixer; AudioChanged asks again on this one
        ApplyVolumes(*mixer);
    }
    _lastMixer = mixer;
    return mixer;
}

bool SynthSoundService::HasAudio() const { return CurrentMixer() != nullptr; }

// The recorder holds the volumes as they were set, so they are limited here. The sound volume
// governs both the Sound and Interface channels.
void SynthSoundService::ApplyVolumes(Engine::AudioMixer& mixer) const {
    mixer.SetChannelVolume(Engine::AudioChannel::Sound, SaneVolume(_record.SoundVolume()));
    mixer.SetChannelVolume(Engine::AudioChannel::Interface, SaneVolume(_record.SoundVolume()));
    mixer.SetChannelVolume(Engine::AudioChannel::Music, SaneVolume(_record.MusicVolume()));
}

// Returns the cached clip or renders it now. A new rate empties the whole cache, content music
// included; an empty name does just that and returns null.
std::shared_ptr<const Engine::AudioClip> SynthSoundService::ClipFor(const std::string& synthName, int sampleRateHz) {
    if (sampleRateHz != _clipsRateHz) {
        _clips.clear();
        _clipsRateHz = sampleRateHz;
    }
    if (synthName.empty()) return nullptr;
    auto found = _clips.find(synthName);
    if (found != _clips.end()) return found->second;
    // Mixing the name into the seed gives each clip its own variation that stays the same between
    // renders.
    Engine::Synthesiser synth(_seed ^ Fnv1a(synthName), sampleRateHz);
    auto clip = synth.Render(synthName);
    _clips.emplace(synthName, clip);
    return clip;
}

void SynthSoundService::Init() { _record.Init(); }

namespace {

// The prefix keeps a content loop apart from a built-in clip of the same name, both in the cache
// and in the set of names already warned about.
std::string MusicKey(const std::string& clip) { return "content:" + clip; }

}  // namespace

// Gives no loop when the name is unsafe or has no file, without a message, and when the file is
// broken, with one warning per clip. It needs a current runtime, which callers holding a mixer
// have.
std::optional<Engine::MusicLoop> SynthSoundService::ContentLoop(const std::string& clip) {
    const std::string contentName = std::string(MusicContentFolder) + "/" + clip;
    auto& resources = Engine::Runtime::Current().GetResources();
    if (!Engine::Resources::IsSafeName(contentName) || !resources.FindPath(contentName)) return std::nullopt;
    std::string error = "unreadable";
    std::optional<Engine::MusicLoop> loop;
    if (auto text = resources.LoadText(contentName)) loop = Engine::MusicLoop::FromJson(clip, *text, error);
    if (!loop && _warnedUnknown.insert(MusicKey(clip)).second)
        Engine::Log::Warning(fmt::format("Sound: the music '{}' is broken ({}); a built-in loop plays instead", contentName, error));
    return loop;
}

// Renders in one go: the content loop if there is one, otherwise the built-in mood for the name.
std::shared_ptr<const Engine::AudioClip> SynthSoundService::MusicFor(const std::string& clip, int sampleRateHz) {
    const std::string key = MusicKey(clip);
    // The cache is trusted only at its own rate; a hit at another rate would play at the wrong
    // pitch.
    if (sampleRateHz == _clipsRateHz) {
        auto found = _clips.find(key);
        if (found != _clips.end()) return found->second;
    }
    if (auto loop = ContentLoop(clip)) {
        if (sampleRateHz != _clipsRateHz) ClipFor({}, sampleRateHz);  // drops clips of the old rate
        Engine::Synthesiser synth(_seed ^ Fnv1a(clip), sampleRateHz);
        auto rendered = synth.RenderMusic(*loop);
        _clips.emplace(key, rendered);
        return rendered;
    }
    return ClipFor(MusicClipFor(clip), sampleRateHz);
}

void SynthSoundService::Play(Engine::AudioMixer& mixer, const std::string& clip, float volume, std::shared_ptr<const Engine::AudioClip> loop) {
    const Engine::SoundHandle handle = mixer.Play(std::move(loop), Engine::AudioChannel::Music, volume, true);
    // A null handle means the mixer started nothing, so there is nothing to keep track of.
    if (!handle.IsNull()) _music.push_back({clip, handle});
}

void SynthSoundService::StartMusic(Engine::AudioMixer& mixer, const std::string& clip, float volume) {
    const int rateHz = mixer.SampleRateHz();
    const std::string key = MusicKey(clip);
    const bool rendered = rateHz == _clipsRateHz && _clips.count(key) > 0;
    // Stepped rendering covers content loops not yet in the cache. Cached clips, built-in moods
    // and a step of zero go straight to Play below.
    if (_musicStepSec > 0.0 && !rendered) {
        if (auto loop = ContentLoop(clip)) {
            const bool underWay = std::any_of(_renders.begin(), _renders.end(), [&](const Render& r) {
                return r.key == key && r.render->SampleRateHz() == rateHz;
            });
            // Requests for the same clip and rate share one render, but each adds its own waiting
            // entry with its own volume.
            if (!underWay) _renders.push_back({key, Engine::Synthesiser(_seed ^ Fnv1a(clip), rateHz).BeginMusic(*loop)});
            _waitingMusic.push_back({clip, volume, key, rateHz});
            return;
        }
    }
    Play(mixer, clip, volume, MusicFor(clip, rateHz));
}

// Advances the render at the front of the queue by one step, so loops finish in the order they
// were asked for. Once it is done, the clip is cached and those waiting for it start.
void SynthSoundService::RenderPendingMusic() {
    if (_renders.empty()) return;
    if (!_renders.front().render->Advance(_musicStepSec)) return;
    Render done = std::move(_renders.front());
    _renders.pop_front();
    const int rateHz = done.render->SampleRateHz();
    Engine::AudioMixer* mixer = Mixer();
    // With no mixer there is no rate to disagree with, so the finished clip is kept for later.
    const bool current = !mixer || mixer->SampleRateHz() == rateHz;
    if (current) {
        if (rateHz != _clipsRateHz) ClipFor({}, rateHz);  // drops clips of the old rate
        _clips[done.key] = done.render->Clip();
    }
    std::vector<WaitingMusic> waiting;
    // The list is taken out first because StartMusic may add to _waitingMusic during the loop.
    std::swap(waiting, _waitingMusic);
    for (WaitingMusic& w : waiting) {
        if (w.key != done.key || w.sampleRateHz != rateHz) {
            _waitingMusic.push_back(std::move(w));
        } else if (mixer && current) {
            Play(*mixer, w.clip, w.volume, done.render->Clip());
        } else if (mixer) {
            StartMusic(*mixer, w.clip, w.volume);  // the mixer's rate moved on: rendered again for it
        }
    }
}

int32_t SynthSoundService::PlayMusic(const std::string& clip, float volume) {
    const int32_t id = _record.PlayMusic(clip, volume);
    if (id == NoHandle) return NoHandle;
    // Noted before the mixer is looked up, so music asked for without audio can start once
    // AudioChanged finds a mixer. The returned id is the recorder's, not a mixer handle.
    _wantedMusic.emplace_back(clip, volume);
    Engine::AudioMixer* mixer = Mixer();
    if (!mixer) return id;
    StartMusic(*mixer, clip, volume);
    return id;
}

void SynthSoundService::StopAllMusic() {
    _record.StopAllMusic();
    _music.clear();
    // Forgetting the wanted music keeps AudioChanged from bringing it back.
    _wantedMusic.clear();
    _waitingMusic.clear();  // loops under way are still finished and kept for later
    if (Engine::AudioMixer* mixer = Mixer()) mixer->StopChannel(Engine::AudioChannel::Music);
}

void SynthSoundService::AudioChanged() {
    // Compared before Mixer() is called, since that call updates _lastMixer and would hide the
    // change.
    if (CurrentMixer() == _lastMixer) return;
    Engine::AudioMixer* mixer = Mixer();
    if (!mixer) return;
    for (const auto& [clip, volume] : _wantedMusic) StartMusic(*mixer, clip, volume);
}

void SynthSoundService::PlaySound(const std::string& clip) {
    _record.PlaySound(clip);
    if (clip.empty()) return;
    Engine::AudioMixer* mixer = Mixer();
    if (!mixer) return;
    if (!Engine::Synthesiser::HasClip(clip)) {
        // insert reports whether the name is new, so each unknown clip is logged once.
        if (_warnedUnknown.insert(clip).second) Engine::Log::Warning("Sound: no clip named '" + clip + "'; it plays nothing");
        return;
    }
    mixer->Play(ClipFor(clip, mixer->SampleRateHz()), Engine::AudioChannel::Sound);
}

void SynthSoundService::LevelWasLoaded() {
    // Music runs on across scenes (the game stops it when it wants another) and one-shots ring
    // out; only the bookkeeping of music that has ended since is dropped.
    _record.LevelWasLoaded();
    if (Engine::AudioMixer* mixer = Mixer())
        std::erase_if(_music, [mixer](const Music& m) { return !mixer->IsPlaying(m.handle); });
}

void SynthSoundService::SetSoundVolume(float volume) {
    // Recorded first, because ApplyVolumes reads the value back from the recorder.
    _record.SetSoundVolume(volume);
    WarnIfInsane("sound", volume);
    if (Engine::AudioMixer* mixer = Mixer()) ApplyVolumes(*mixer);
}

void SynthSoundService::SetMusicVolume(float volume) {
    _record.SetMusicVolume(volume);
    WarnIfInsane("music", volume);
    if (Engine::AudioMixer* mixer = Mixer()) ApplyVolumes(*mixer);
}

std::vector<std::string> SynthSoundService::PlayingMusic() const {
    std::vector<std::string> playing;
    const Engine::AudioMixer* mixer = CurrentMixer();
    // A mixer not yet adopted knows nothing of the stored handles, so the list stays empty. Music
    // still being rendered is not listed either.
    if (!mixer || mixer != _lastMixer) return playing;
    for (const Music& m : _music)
        if (mixer->IsPlaying(m.handle)) playing.push_back(m.clip);
    return playing;
}

}  // namespace Platform
