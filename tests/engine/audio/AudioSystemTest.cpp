/*
 * Runs the mixer behind an output without sound hardware and checks that audio time still passes.
 * Pumping a number of seconds uses up that much of each voice, whether the frames are mixed and
 * dropped or just skipped, and the parameterised tests run in both modes. The remaining tests
 * cover the runtime's frame loop driving the output, muting on top of the channel volumes, and the
 * refusal of a null device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

constexpr int RateHz = 44100;

std::shared_ptr<const AudioClip> Tone(double seconds) {
    return std::make_shared<AudioClip>("tone", RateHz, std::vector<float>(static_cast<size_t>(seconds * RateHz), 0.25f));
}

AudioSystem MakeSystem(NullAudioDevice::Mode mode) { return AudioSystem(std::make_unique<NullAudioDevice>(mode, RateHz)); }

}  // namespace

class NullOutput : public ::testing::TestWithParam<NullAudioDevice::Mode> {};

TEST_P(NullOutput, KeepsRealTimeSoSoundsEndWhenTheyWould) {
    AudioSystem audio = MakeSystem(GetParam());
    const SoundHandle pop = audio.Mixer().Play(Tone(0.1), AudioChannel::Sound);
    const SoundHandle music = audio.Mixer().Play(Tone(0.5), AudioChannel::Music, 1.0f, true);
    // 0.09 s stops short of the 0.1 s pop; another 0.02 s makes 0.11 s and passes its end.
    audio.Mix(0.09f);
    EXPECT_TRUE(audio.Mixer().IsPlaying(pop));
    audio.Mix(0.02f);
    EXPECT_FALSE(audio.Mixer().IsPlaying(pop));
    // Two seconds, or four passes of the 0.5 s loop.
    for (int i = 0; i < 120; ++i) audio.Mix(1.0f / 60.0f);
    EXPECT_TRUE(audio.Mixer().IsPlaying(music));
    EXPECT_TRUE(audio.IsSilent());
}

TEST_P(NullOutput, FramesAddUpAcrossFractionalPumps) {
    NullAudioDevice device(GetParam(), RateHz);
    AudioMixer mixer(RateHz);
    // A sixtieth of a second is 735 frames, but as a float the product may land just below that.
    // Dropping the fraction on each pump could lose up to 600 frames over the 600 pumps, while the
    // tolerance is 2.
    for (int i = 0; i < 600; ++i) device.Pump(mixer, 1.0f / 60.0f);
    EXPECT_NEAR(static_cast<double>(device.FramesPumped()), 10.0 * RateHz, 2.0);
}

TEST_P(NullOutput, OddDeltasNeverRunTimeBackwardsOrFloodTheMixer) {
    NullAudioDevice device(GetParam(), RateHz);
    AudioMixer mixer(RateHz);
    // Negative, NaN and infinite deltas must add no frames at all; turning them straight into an
    // unsigned count would be undefined behaviour.
    device.Pump(mixer, -5.0f);
    device.Pump(mixer, std::numeric_limits<float>::quiet_NaN());
    device.Pump(mixer, std::numeric_limits<float>::infinity());
    EXPECT_EQ(device.FramesPumped(), 0u);
    // A long but finite delta is cut to MaxPumpSec instead of being played out in full.
    device.Pump(mixer, 30.0f);  // the app came back from the background
    EXPECT_LE(device.FramesPumped(), static_cast<size_t>(NullAudioDevice::MaxPumpSec * RateHz));
}

INSTANTIATE_TEST_SUITE_P(Modes, NullOutput, ::testing::Values(NullAudioDevice::Mode::MixAndDiscard, NullAudioDevice::Mode::Skip),
                         [](const auto& info) { return info.param == NullAudioDevice::Mode::Skip ? std::string("Skip") : std::string("MixAndDiscard"); });

TEST(AudioSystemTest, TheFrameLoopDrivesTheOutput) {
    Tests::TestRuntime t;
    AudioSystem audio = MakeSystem(NullAudioDevice::Mode::MixAndDiscard);
    t.Rt().SetAudio(&audio);
    const SoundHandle pop = audio.Mixer().Play(Tone(0.2), AudioChannel::Sound);
    // The 0.2 s pop must outlast 10 steps and end within 14, which holds for steps between about
    // 14.3 and 20 ms.
    t.Step(10);
    EXPECT_TRUE(audio.Mixer().IsPlaying(pop));
    t.Step(4);
    EXPECT_FALSE(audio.Mixer().IsPlaying(pop));
    // audio is destroyed before t, so the runtime must let go of the pointer first.
    t.Rt().SetAudio(nullptr);
}

TEST(AudioSystemTest, MutingForAnAdSilencesEverythingAndUnmutingRestoresIt) {
    AudioSystem audio = MakeSystem(NullAudioDevice::Mode::Skip);
    audio.Mixer().SetChannelVolume(AudioChannel::Music, 0.7f);
    audio.Mixer().Play(Tone(1.0), AudioChannel::Music, 1.0f, true);
    audio.SetMuted(true);
    EXPECT_TRUE(audio.IsMuted());
    std::vector<float> out(2 * 2048);
    // Mixes by hand because the device offers no samples to look at; 2048 frames give the mute
    // time to glide down and pass the limiter, so the last sample shows the settled level.
    audio.Mixer().Mix(2048, out.data());
    EXPECT_EQ(out.back(), 0.0f);
    audio.SetMuted(false);
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_EQ(audio.Mixer().ChannelVolume(AudioChannel::Music), 0.7f) << "the player's settings are untouched";
    audio.Mixer().Mix(2048, out.data());
    // The tone's 0.25 times the channel's 0.7 gives 0.175, so the volume set before muting applies
    // again.
    EXPECT_NEAR(out.back(), 0.25f * 0.7f, 1e-5f);
}

TEST(AudioSystemTest, ANullDeviceIsAProgrammerError) { EXPECT_THROW(AudioSystem(nullptr), std::logic_error); }
