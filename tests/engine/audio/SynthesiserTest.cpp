/*
 * Renders clips by name and checks the samples: repeatable for a given seed, finite, loud enough
 * yet with headroom, and without clicks at the edges. The general checks run over all of
 * ClipNames, and the names are then split by what their edges must do. One-shots have to start and
 * end near silence, while music loops have to run from the last sample into the first without a
 * jump or a gap. The parameterised suites share one render of each clip through Rendered; the
 * tests about seeds and rates build their own synthesisers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/audio/Synthesiser.h"

using namespace Engine;

namespace {

// Fewer than two samples give 0.
float MaxStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

// Measures how sharply the wave bends, as the change between one step and the next. A straight
// ramp gives 0, while 0, 0.1, 0 gives 0.2 although neither step is larger than 0.1.
float MaxSecondDifference(const std::vector<float>& s) {
    float d = 0.0f;
    for (size_t i = 2; i < s.size(); ++i) d = std::max(d, std::fabs(s[i] - 2.0f * s[i - 1] + s[i - 2]));
    return d;
}

// Rendering the music takes a while in a debug build: each clip is made once for all the checks.
std::shared_ptr<const AudioClip> Rendered(const std::string& name) {
    // The cache also keeps the checks on the same samples, since rendering a pop again gives a
    // different variation.
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    static Synthesiser synth(7);
    // operator[] adds a null pointer for a new name, which marks the clip as not rendered yet; the
    // reference then fills that same entry.
    auto& clip = cache[name];
    if (!clip) clip = synth.Render(name);
    return clip;
}

// An empty buffer would give 0 / 0, so callers pass at least one sample.
double Rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace

TEST(SynthesiserTest, TheSameSeedRendersIdenticalSamples) {
    // Both go through the names in the same order, so any state that rendering moves on stays in
    // step between them.
    Synthesiser a(42), b(42);
    for (const std::string& name : Synthesiser::ClipNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.Render(name)->Samples(), b.Render(name)->Samples());
    }
}

TEST(SynthesiserTest, PopsVaryBySeedAndByRender) {
    for (const char* name : {"pop_soft", "pop_round", "pop_bright"}) {
        SCOPED_TRACE(name);
        Synthesiser one(1), two(2);
        // Kept as the first render from seed 1, to compare with the first from seed 2 and then
        // with the second from seed 1.
        const auto first = one.Render(name);
        EXPECT_NE(first->Samples(), two.Render(name)->Samples()) << "another seed gives another pop";
        EXPECT_NE(first->Samples(), one.Render(name)->Samples()) << "each render is a fresh variation";
    }
}

TEST(SynthesiserTest, AnUnknownClipNameIsAProgrammerError) {
    Synthesiser synth(1);
    EXPECT_FALSE(Synthesiser::HasClip("pop_loud"));
    // Render throws for a name that HasClip denies, instead of returning null or silence.
    EXPECT_THROW(synth.Render("pop_loud"), std::logic_error);
}

TEST(SynthesiserTest, RendersAtTheRequestedRate) {
    Synthesiser at44(3, 44100), at48(3, 48000);
    const auto a = at44.Render("coin"), b = at48.Render("coin");
    EXPECT_EQ(a->SampleRateHz(), 44100);
    EXPECT_EQ(b->SampleRateHz(), 48000);
    // The same length in seconds means different frame counts, 44100 against 48000 per second; the
    // millisecond leaves room for rounding to whole frames.
    EXPECT_NEAR(a->DurationSec(), b->DurationSec(), 0.001);
}

TEST(SynthesiserTest, EveryMusicLoopIsAClip) {
    for (const std::string& name : Synthesiser::MusicNames()) EXPECT_TRUE(Synthesiser::HasClip(name)) << name;
    EXPECT_GE(Synthesiser::MusicNames().size(), 3u);
}

class EveryClip : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryClip, IsFiniteAudibleAndWithinFullScale) {
    const auto clip = Rendered(GetParam());
    ASSERT_GT(clip->FrameCount(), 0u);
    for (float s : clip->Samples()) {
        // ASSERT stops at the first bad sample, so a broken clip does not report thousands of
        // failures.
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::fabs(s), 1.0f);
    }
    EXPECT_GT(clip->Peak(), 0.3f) << "loud enough to hear on a phone";
    EXPECT_LE(clip->Peak(), 0.7f) << "leaves headroom for the mix";
    // A lone spike could satisfy the peak check, so this asks for energy across the whole clip.
    EXPECT_GT(Rms(clip->Samples()), 0.01);
}

// Clip names are used as test names, so they must keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Clips, EveryClip, ::testing::ValuesIn(Synthesiser::ClipNames()),
                         [](const auto& info) { return info.param; });

// The clips left after taking out the music, so a newly added clip falls under one edge check or
// the other.
static std::vector<std::string> OneShotNames() {
    std::vector<std::string> names;
    const auto& music = Synthesiser::MusicNames();
    for (const std::string& name : Synthesiser::ClipNames())
        if (std::find(music.begin(), music.end(), name) == music.end()) names.push_back(name);
    return names;
}

class EveryOneShot : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryOneShot, RisesFromAndFallsBackToSilence) {
    const auto clip = Rendered(GetParam());
    const auto& s = clip->Samples();
    // Starting or cutting a one-shot must be inaudible.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    // The last sample matters as much as the first: a voice that ends on a high value drops to
    // zero in one frame, which is heard as a click.
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_LT(clip->DurationSec(), 2.0) << "one-shots are short";
}

INSTANTIATE_TEST_SUITE_P(OneShots, EveryOneShot, ::testing::ValuesIn(OneShotNames()),
                         [](const auto& info) { return info.param; });

class EveryMusicLoop : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryMusicLoop, LastSampleRunsSmoothlyIntoTheFirst) {
    const auto clip = Rendered(GetParam());
    const auto& s = clip->Samples();
    ASSERT_GT(clip->DurationSec(), 5.0) << "several seconds, not a short repeat";
    ASSERT_LT(clip->DurationSec(), 15.0);
    // At the seam the wave must move no faster, and bend no sharper, than anywhere inside it.
    const size_t n = s.size();
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), MaxStep(s));
    // These two lines measure the bend across the seam, first over s[n - 2], s[n - 1], s[0] and
    // then over s[n - 1], s[0], s[1]. A kink in the slope can click even where the values meet.
    EXPECT_LE(std::fabs(s[0] - 2.0f * s[n - 1] + s[n - 2]), MaxSecondDifference(s));
    EXPECT_LE(std::fabs(s[1] - 2.0f * s[0] + s[n - 1]), MaxSecondDifference(s));
}

TEST_P(EveryMusicLoop, PlaysThroughTheSeamWithoutAGap) {
    const auto clip = Rendered(GetParam());
    const auto& s = clip->Samples();
    // A tenth of a second, 4410 samples at 44100 Hz; the clip must be at least this long for the
    // two slices to stay inside it.
    const auto window = static_cast<size_t>(clip->SampleRateHz() / 10);
    const std::vector<float> head(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(window));
    const std::vector<float> tail(s.end() - static_cast<std::ptrdiff_t>(window), s.end());
    // A loop that fades in or out could still pass the seam checks, as silence joins silence
    // smoothly; asking for a fifth of the overall RMS at both ends catches that.
    EXPECT_GT(Rms(head), Rms(s) * 0.2);
    EXPECT_GT(Rms(tail), Rms(s) * 0.2);
}

INSTANTIATE_TEST_SUITE_P(Music, EveryMusicLoop, ::testing::ValuesIn(Synthesiser::MusicNames()),
                         [](const auto& info) { return info.param; });
