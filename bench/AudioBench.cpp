#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synthesiser.h"

using namespace Engine;

namespace {

constexpr size_t FrameFrames = AudioMixer::DefaultSampleRateHz / 60;  // one 1/60 s frame

// A mixer with `voices` looping pops (loops, so the count holds for the whole run) and music.
void Fill(AudioMixer& mixer, int voices) {
    static Synthesiser synth(1);
    static const auto pop = synth.Render("pop_round");
    static const auto music = synth.Render("music_calm");
    for (int i = 0; i < voices; ++i) {
        if (i == 0) mixer.Play(music, AudioChannel::Music, 1.0f, true);
        else mixer.Play(pop, AudioChannel::Sound, 1.0f, true);
    }
}

double MixSeconds(AudioMixer& mixer, std::vector<float>& out) {
    const auto start = std::chrono::steady_clock::now();
    mixer.Mix(FrameFrames, out.data());
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Mixing one frame's audio with N voices; "vs_0_voices" is the time over that of an empty mixer
// (the limiter and the output alone) measured alongside, iteration by iteration.
void BM_MixOneFrame(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    AudioMixer busy, empty;
    Fill(busy, voices);
    std::vector<float> out(FrameFrames * 2);
    double busySec = 0.0, emptySec = 0.0;
    for (auto _ : state) {
        const double sec = MixSeconds(busy, out);
        emptySec += MixSeconds(empty, out);
        busySec += sec;
        state.SetIterationTime(sec);
    }
    state.counters["vs_0_voices"] = emptySec > 0.0 ? busySec / emptySec : 0.0;
    state.counters["voices"] = busy.ActiveVoiceCount();
}
BENCHMARK(BM_MixOneFrame)->Arg(0)->Arg(8)->Arg(24)->UseManualTime();

// The silent output's skip against rendering a frame with 24 voices.
void BM_SkipOneFrame(benchmark::State& state) {
    AudioMixer mixer, rendered;
    Fill(mixer, 24);
    Fill(rendered, 24);
    std::vector<float> out(FrameFrames * 2);
    double skipSec = 0.0, mixSec = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        mixer.Skip(FrameFrames);
        const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        mixSec += MixSeconds(rendered, out);
        skipSec += sec;
        state.SetIterationTime(sec);
    }
    state.counters["vs_mixing"] = mixSec > 0.0 ? skipSec / mixSec : 0.0;
}
BENCHMARK(BM_SkipOneFrame)->UseManualTime();

}  // namespace
