/*
 * Sends mono buffers through a look-ahead limiter that works in place, then compares the output
 * with the input shifted by the limiter's latency. For loud input the gain is recovered sample by
 * sample as output over input, and it has to move smoothly; quiet input must come through exactly.
 * A limiter keeps its delayed samples and its gain between Process calls, so successive calls
 * continue one stream, and a test that needs a clean start builds a new limiter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/audio/PeakLimiter.h"
#include "engine/audio/Synthesiser.h"

using namespace Engine;

namespace {

constexpr int RateHz = 44100;

// The plain sum of twenty pops that start together, with no limiting. The fixed seed gives the
// same mix on each call, and whatever runs past the quarter second (11025 samples) is cut off.
std::vector<float> TwentyPopsAtOnce() {
    Synthesiser synth(11);
    std::vector<float> mix(RateHz / 4, 0.0f);
    for (int i = 0; i < 20; ++i) {
        const auto pop = synth.Render(i % 2 ? "pop_round" : "pop_soft");
        for (size_t k = 0; k < pop->FrameCount() && k < mix.size(); ++k) mix[k] += pop->Samples()[k];
    }
    return mix;
}

// The amplitude may exceed 1, as the loud cases need. The phase comes from the index in double
// precision, so no error builds up along the buffer.
std::vector<float> Sine(float amplitude, float hz, size_t frames) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * hz * i / RateHz));
    return s;
}

// Takes a copy because Process overwrites its buffer, and the caller still needs the input to
// compare with. The result is LatencyFrames longer, with input sample i at i + latency.
std::vector<float> Limited(std::vector<float> input, PeakLimiter& limiter) {
    // Pad with silence so the delayed tail comes out too.
    input.resize(input.size() + static_cast<size_t>(limiter.LatencyFrames()), 0.0f);
    limiter.Process(input.data(), input.size());
    return input;
}

// Holds a function instead of samples, so the buffers are built when the test runs and not when
// the suite is set up.
struct LoudCase {
    const char* name;
    std::function<std::vector<float>()> make;
};

}  // namespace

class LoudInput : public ::testing::TestWithParam<LoudCase> {};

TEST_P(LoudInput, StaysUnderTheThresholdWithASmoothGain) {
    const std::vector<float> input = GetParam().make();
    PeakLimiter limiter(RateHz);
    const std::vector<float> output = Limited(input, limiter);
    const auto latency = static_cast<size_t>(limiter.LatencyFrames());

    float peak = 0.0f;
    for (float s : output) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, limiter.Threshold());

    // The output is the input times a gain that glides (at most one look-ahead window's share
    // per sample), never a clipped wave whose ratio to the input jumps around.
    const float maxGainStep = 1.0f / static_cast<float>(latency + 1) + 1e-4f;
    // -1 means there is no earlier gain to compare with, at the start and after each skipped
    // sample.
    float previousGain = -1.0f;
    for (size_t i = 0; i < input.size(); ++i) {
        // Dividing by a sample close to zero would blow up rounding errors, so quiet samples are
        // skipped, and the step check resumes once two neighbours are loud enough.
        if (std::fabs(input[i]) < 0.05f) {
            previousGain = -1.0f;
            continue;
        }
        const float gain = output[i + latency] / input[i];
        ASSERT_GE(gain, 0.0f) << "sample " << i << " changed sign";
        if (previousGain >= 0.0f) ASSERT_LE(std::fabs(gain - previousGain), maxGainStep) << "sample " << i;
        previousGain = gain;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoudInput,
                         ::testing::Values(LoudCase{"TwentyPops", TwentyPopsAtOnce},
                                           LoudCase{"LoudSine", [] { return Sine(4.0f, 440.0f, RateHz / 2); }},
                                           LoudCase{"Impulse",
                                                    [] {
                                                        // The 0.1 background lies above the 0.05 cut-off, so
                                                        // the gain is checked at each sample around the
                                                        // spike. To fit a 50 under the threshold, the gain
                                                        // must already have come down when the spike
                                                        // arrives, which takes look-ahead.
                                                        std::vector<float> s(2000, 0.1f);
                                                        s[1000] = 50.0f;
                                                        return s;
                                                    }},
                                           LoudCase{"SineThatSwells", [] {
                                                        auto s = Sine(1.0f, 220.0f, RateHz);
                                                        // The factor grows from 0 to just under 3, so a
                                                        // single run goes from untouched to limited.
                                                        for (size_t i = 0; i < s.size(); ++i) s[i] *= 3.0f * i / s.size();
                                                        return s;
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeakLimiterTest, QuietInputPassesUnchangedButDelayed) {
    const std::vector<float> input = Sine(0.9f, 330.0f, 5000);
    PeakLimiter limiter(RateHz);
    const std::vector<float> output = Limited(input, limiter);
    const auto latency = static_cast<size_t>(limiter.LatencyFrames());
    ASSERT_GT(latency, 0u);
    // The delay starts out empty, so the first latency samples are silence.
    for (size_t i = 0; i < latency; ++i) ASSERT_EQ(output[i], 0.0f);
    // Exact equality: below the threshold the gain has to be exactly 1, not nearly so.
    for (size_t i = 0; i < input.size(); ++i) ASSERT_EQ(output[i + latency], input[i]) << i;
}

TEST(PeakLimiterTest, GainRecoversAfterABurst) {
    PeakLimiter limiter(RateHz, 0.002f, 0.05f);
    std::vector<float> burst = Sine(3.0f, 440.0f, 2000);
    limiter.Process(burst.data(), burst.size());
    // A peak of 3 needs a gain of about a third to stay within full scale.
    EXPECT_LT(limiter.CurrentGain(), 0.5f);
    std::vector<float> quiet = Sine(0.5f, 440.0f, RateHz / 2);  // ten release times
    limiter.Process(quiet.data(), quiet.size());
    EXPECT_GT(limiter.CurrentGain(), 0.999f);
}

TEST(PeakLimiterTest, BlockSizeDoesNotChangeTheResult) {
    const std::vector<float> input = TwentyPopsAtOnce();
    PeakLimiter whole(RateHz);
    std::vector<float> expected = input;
    whole.Process(expected.data(), expected.size());
    // 11025 samples do not divide by 256 or 1000, so those runs end in a short block of 17 or 25
    // samples. Blocks of 1 show that no look-ahead is lost between calls.
    for (size_t block : {1u, 7u, 256u, 1000u}) {
        SCOPED_TRACE(block);
        PeakLimiter chunked(RateHz);
        std::vector<float> actual = input;
        for (size_t at = 0; at < actual.size(); at += block) chunked.Process(actual.data() + at, std::min(block, actual.size() - at));
        ASSERT_EQ(actual, expected);
    }
}

TEST(PeakLimiterTest, RejectsSettingsThatCannotWork) {
    // Each line spoils one argument: the rate, then the fourth argument, then the release time.
    EXPECT_THROW(PeakLimiter(0), std::logic_error);
    EXPECT_THROW(PeakLimiter(RateHz, 0.002f, 0.08f, 1.5f), std::logic_error);
    EXPECT_THROW(PeakLimiter(RateHz, 0.002f, 0.0f), std::logic_error);
}
