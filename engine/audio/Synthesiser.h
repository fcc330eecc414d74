#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicLoop.h"
#include "engine/audio/MusicRender.h"

namespace Engine {

// PopBoard's own sound maker: every sound the game plays is rendered here at start-up, so the
// game ships no recorded audio.
//
// The clip descriptions are code tables in Synthesiser.cpp (percussive recipes for the pops,
// clicks and ticks, note lists for the chime and jingles, MusicLoop descriptions for the moods).
// Further music loops (the wallpapers') are MusicLoop content rendered by RenderMusic.
//
// Clips:
//   "pop_soft", "pop_round", "pop_bright"  the bubble pops: a pitched sine burst with a fast
//       attack, an exponential decay and a little band-passed noise. Every Render of a pop draws
//       a fresh variation (pitch, length, noise, loudness), so rendering one name several times
//       gives a set of pops to pick from at random per press.
//   "click"                                 the interface button click
//   "coin"                                  a two-note coin chime
//   "win", "fail"                           the end-of-level jingles
//   "tick", "tick_final"                    countdown ticks (the last seconds use tick_final)
//   "wrong"                                 a decoy pressed in Arcade: a low falling bonk
//   "spin"                                  the arcade board turning between rounds
//   "music_calm", "music_bright", "music_dreamy"  one music loop per mood, 8 to 10 s each, made to
//       loop seamlessly (note tails wrap to the start) and faded in by the mixer.
//
// Deterministic: a Synthesiser with the same seed and the same sequence of Render calls produces
// identical samples (on one platform's maths library). Mono float at SampleRateHz().
class Synthesiser {
public:
    static constexpr int DefaultSampleRateHz = 44100;

    explicit Synthesiser(uint64_t seed, int sampleRateHz = DefaultSampleRateHz);

    static const std::vector<std::string>& ClipNames();
    // The music loops among ClipNames(), one per mood.
    static const std::vector<std::string>& MusicNames();
    static bool HasClip(std::string_view name);

    // An unknown name is a programmer error (std::logic_error listing the known names).
    std::shared_ptr<const AudioClip> Render(std::string_view name);
    // A seamless loop from a description; a description with a Problem() is a programmer error
    // (check content with MusicLoop::FromJson first).
    std::shared_ptr<const AudioClip> RenderMusic(const MusicLoop& loop);
    // The same loop rendered in steps (MusicRender::Advance); the same programmer error.
    std::unique_ptr<MusicRender> BeginMusic(const MusicLoop& loop);
    int SampleRateHz() const { return _sampleRateHz; }

private:
    uint64_t _state;
    int _sampleRateHz;
};

}  // namespace Engine
