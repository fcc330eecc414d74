/*
 * Plays clips through a software mixer, pulls interleaved stereo frames from it, and compares
 * samples, playing states and log lines with values worked out by hand. Many of the clips hold a
 * constant level, so one output sample reads directly as the product of the gains applied to it.
 * Voices move on when a test calls Mix or Skip; Play, Stop and the volume setters in between take
 * no audio time. Levels are read after the volume ramps and the limiter's delay have run out,
 * since an earlier sample would still show the old gain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

// Clips made at this rate use one clip frame for each mixed frame, which is what lets the tests
// count frames exactly.
constexpr int RateHz = 44100;

// Zero frames give an empty clip, which the misuse test relies on.
std::shared_ptr<const AudioClip> Constant(float value, size_t frames, int rateHz = RateHz) {
    return std::make_shared<AudioClip>("constant", rateHz, std::vector<float>(frames, value));
}

// Mono view of `frames` mixed frames; checks both sides carry the same centred signal.
std::vector<float> MixMono(AudioMixer& mixer, size_t frames) {
    std::vector<float> stereo(frames * 2);
    mixer.Mix(frames, stereo.data());
    std::vector<float> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        mono[i] = stereo[2 * i];
    }
    return mono;
}

// Takes magnitudes so that negative swings count too; an empty buffer gives 0.
float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Frames after which every volume glide and the limiter's delay have settled.
size_t Settle(const AudioMixer& mixer) { return static_cast<size_t>(AudioMixer::RampFrames + mixer.LatencyFrames() + 8); }

}  // namespace

class AudioMixerTest : public ::testing::Test {
protected:
    // The second argument is the voice cap, which the stealing tests count against.
    AudioMixer mixer{RateHz, 24};
    std::shared_ptr<const AudioClip> steady = Constant(0.5f, RateHz);  // 1 s of a level we can read back
    // Short enough to run out inside a single mix of 200 or 250 frames.
    std::shared_ptr<const AudioClip> blip = Constant(0.5f, 100);

    // Moves the mixer on by Settle plus 16 frames, so the voice under test needs that many frames
    // left, or it has to loop.
    float SteadyLevel() {
        MixMono(mixer, Settle(mixer));
        return MixMono(mixer, 16).back();
    }
};

// One row of the volume table. Where playOn and turned differ, the volume that is set belongs to a
// channel the voice does not use.
struct VolumeCase {
    const char* name;
    AudioChannel playOn;
    AudioChannel turned;  // the channel whose volume is set
    float channelVolume;
    float masterVolume;
    float voiceVolume;
};

// Joins the fixture's mixer and clips with a table row; each row gets a freshly built mixer, so no
// volume leaks into the next one.
class MixerVolumes : public AudioMixerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolumes, LevelIsVoiceTimesItsChannelTimesMaster) {
    const VolumeCase& c = GetParam();
    mixer.SetChannelVolume(c.turned, c.channelVolume);
    mixer.SetMasterVolume(c.masterVolume);
    mixer.Play(steady, c.playOn, c.voiceVolume);
    // A volume set on another channel counts as 1. OtherChannelUntouched plays on Sound while
    // Music is set to 0, so the expected level stays at 0.5.
    const float channel = c.playOn == c.turned ? c.channelVolume : 1.0f;
    // For MusicChannel this is 0.5 * 0.8 * 0.25 * 1 = 0.1.
    EXPECT_NEAR(SteadyLevel(), 0.5f * c.voiceVolume * channel * c.masterVolume, 1e-5f);
}

// The name field becomes part of the test name, so each must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MixerVolumes,
                         ::testing::Values(VolumeCase{"AllFull", AudioChannel::Sound, AudioChannel::Sound, 1.0f, 1.0f, 1.0f},
                                           VolumeCase{"VoiceHalf", AudioChannel::Sound, AudioChannel::Sound, 1.0f, 1.0f, 0.5f},
                                           VolumeCase{"SoundChannel", AudioChannel::Sound, AudioChannel::Sound, 0.3f, 1.0f, 1.0f},
                                           VolumeCase{"MusicChannel", AudioChannel::Music, AudioChannel::Music, 0.25f, 1.0f, 0.8f},
                                           VolumeCase{"InterfaceChannel", AudioChannel::Interface, AudioChannel::Interface, 0.6f, 0.5f, 1.0f},
                                           VolumeCase{"OtherChannelUntouched", AudioChannel::Sound, AudioChannel::Music, 0.0f, 1.0f, 1.0f},
                                           VolumeCase{"MasterMuted", AudioChannel::Music, AudioChannel::Sound, 1.0f, 0.0f, 1.0f},
                                           VolumeCase{"ChannelMuted", AudioChannel::Interface, AudioChannel::Interface, 0.0f, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioMixerTest, VolumeChangesGlideInsteadOfJumping) {
    const SoundHandle h = mixer.Play(steady, AudioChannel::Sound);
    // Lets the voice reach its steady level first, so the glide checked next starts from a known
    // value.
    MixMono(mixer, Settle(mixer));
    // The output swings by at most 0.5, so a ramp spread over RampFrames moves by no more than 0.5
    // / RampFrames per frame; 1e-6 allows for float rounding.
    const float maxStep = 0.5f / AudioMixer::RampFrames + 1e-6f;
    auto checkGlide = [&](const char* what) {
        const std::vector<float> s = MixMono(mixer, Settle(mixer));
        for (size_t i = 1; i < s.size(); ++i) ASSERT_LE(std::fabs(s[i] - s[i - 1]), maxStep) << what << " at " << i;
    };
    mixer.SetVolume(h, 0.0f);
    checkGlide("voice volume");
    // The voice is turned back up with no mixing in between, so this change and the master's fall
    // within the same checked stretch.
    mixer.SetVolume(h, 1.0f);
    mixer.SetMasterVolume(0.0f);
    checkGlide("master volume");
    mixer.SetMasterVolume(1.0f);
    // Brings the output back to 0.5 before the stop; a voice cut off at once would then show as a
    // jump of 0.5 in one frame.
    MixMono(mixer, Settle(mixer));
    mixer.Stop(h);
    checkGlide("stop");
    EXPECT_EQ(MixMono(mixer, 4).back(), 0.0f);
}

TEST_F(AudioMixerTest, OneShotsEndAndLoopsKeepPlaying) {
    const SoundHandle once = mixer.Play(blip, AudioChannel::Sound);
    const SoundHandle loop = mixer.Play(blip, AudioChannel::Music, 1.0f, true);
    EXPECT_TRUE(mixer.IsPlaying(once));
    // 250 frames take the 100-frame blip past its end, and the looping one through two full passes
    // and half of a third.
    MixMono(mixer, 250);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    // No frames are mixed between this call and the checks, so a stopped voice has to leave
    // IsPlaying and the active count at once, even though its sound still fades.
    mixer.StopChannel(AudioChannel::Music);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(AudioMixerTest, StaleHandlesDoNothingEvenWhenTheirSlotIsReused) {
    const SoundHandle old = mixer.Play(blip, AudioChannel::Sound);
    MixMono(mixer, 200);
    ASSERT_FALSE(mixer.IsPlaying(old));
    const SoundHandle fresh = mixer.Play(steady, AudioChannel::Sound);
    ASSERT_EQ(fresh.slot, old.slot) << "the test needs the freed slot to be reused";
    // The old handle carries the same slot number as the fresh one, so the slot alone cannot tell
    // them apart. If either call were obeyed, the fresh voice would be silenced and the level
    // check at the end would fail.
    mixer.SetVolume(old, 0.0f);
    mixer.Stop(old);
    mixer.Stop(SoundHandle{});
    mixer.SetVolume(SoundHandle{}, 0.0f);
    // A slot number far beyond the 24-voice cap must be ignored like a null handle, without
    // throwing.
    mixer.Stop(SoundHandle{999, 1});
    EXPECT_FALSE(mixer.IsPlaying(old));
    EXPECT_TRUE(mixer.IsPlaying(fresh));
    EXPECT_NEAR(SteadyLevel(), 0.5f, 1e-5f);
}

TEST_F(AudioMixerTest, TheCapStealsTheOldestSoundAndSparesMusic) {
    const SoundHandle music = mixer.Play(steady, AudioChannel::Music, 1.0f, true);
    const SoundHandle click = mixer.Play(steady, AudioChannel::Interface);
    std::vector<SoundHandle> pops;
    // The cap is 24 and two voices are taken, so 22 pops fit. 24 + 3 = 27 are played, which leaves
    // 27 - 22 = 5 that must each steal a voice.
    for (int i = 0; i < mixer.VoiceCap() + 3; ++i) pops.push_back(mixer.Play(steady, AudioChannel::Sound));
    EXPECT_EQ(mixer.ActiveVoiceCount(), mixer.VoiceCap());
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_TRUE(mixer.IsPlaying(click));
    for (size_t i = 0; i < pops.size(); ++i) {
        const bool stolen = i < 5;  // two voices were taken by music and the click
        EXPECT_EQ(mixer.IsPlaying(pops[i]), !stolen) << "pop " << i;
    }
    // Twenty-four voices at 0.5 add up to 12, so it takes the limiter to keep this within full
    // scale.
    const std::vector<float> s = MixMono(mixer, Settle(mixer) * 2);
    EXPECT_LE(Peak(s), 1.0f);
}

TEST_F(AudioMixerTest, WithoutSoundVoicesTheOldestInterfaceVoiceIsStolen) {
    // With a cap of 3, the music and the first two interface voices fill the mixer, so the third
    // interface voice has to steal.
    AudioMixer small(RateHz, 3);
    const SoundHandle music = small.Play(steady, AudioChannel::Music, 1.0f, true);
    const SoundHandle first = small.Play(steady, AudioChannel::Interface);
    const SoundHandle second = small.Play(steady, AudioChannel::Interface);
    const SoundHandle third = small.Play(steady, AudioChannel::Interface);
    EXPECT_TRUE(small.IsPlaying(music));
    EXPECT_FALSE(small.IsPlaying(first));
    EXPECT_TRUE(small.IsPlaying(second));
    EXPECT_TRUE(small.IsPlaying(third));
}

TEST_F(AudioMixerTest, ACapFullOfMusicRefusesTheNewVoiceWithOneWarning) {
    AudioMixer small(RateHz, 2);
    small.Play(steady, AudioChannel::Music, 1.0f, true);
    small.Play(steady, AudioChannel::Music, 1.0f, true);
    // Cleared after the two accepted loops, so the count below belongs to the refused voice alone.
    Log::ClearCaptured();
    EXPECT_TRUE(small.Play(blip, AudioChannel::Sound).IsNull());
    EXPECT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(small.ActiveVoiceCount(AudioChannel::Music), 2);
}

TEST_F(AudioMixerTest, StealingManyTimesInOneFrameNeverRunsOutOfSlots) {
    Synthesiser synth(5);
    const auto pop = synth.Render("pop_round");
    SoundHandle last;
    // Nothing is mixed between these plays, so a stolen voice gets no time to fade out: 200 plays
    // against a cap of 24 make 176 steals in a row.
    for (int i = 0; i < 200; ++i) last = mixer.Play(pop, AudioChannel::Sound);
    EXPECT_TRUE(mixer.IsPlaying(last));
    EXPECT_EQ(mixer.ActiveVoiceCount(), mixer.VoiceCap());
    EXPECT_LE(Peak(MixMono(mixer, RateHz / 5)), 1.0f);
}

TEST_F(AudioMixerTest, TwentyPopsInOneFrameStayUnderFullScale) {
    Synthesiser synth(9);
    // Seven of the twenty are pop_bright (0, 3, up to 18) and thirteen pop_round. Twenty stay
    // below the cap of 24, so none is stolen and the limiter meets the full sum.
    for (int i = 0; i < 20; ++i) mixer.Play(synth.Render(i % 3 == 0 ? "pop_bright" : "pop_round"), AudioChannel::Sound, 1.0f);
    const std::vector<float> s = MixMono(mixer, RateHz / 5);
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_GT(Peak(s), 0.5f) << "limited, not silenced";
}

TEST_F(AudioMixerTest, ASinglePopPassesUnchanged) {
    Synthesiser synth(9);
    const auto pop = synth.Render("pop_soft");
    mixer.Play(pop, AudioChannel::Sound);
    const auto latency = static_cast<size_t>(mixer.LatencyFrames());
    // Mixes past the clip's end by the latency, so that its delayed last samples come out too.
    const std::vector<float> s = MixMono(mixer, pop->FrameCount() + latency);
    float worst = 0.0f;
    // Clip frame i leaves the mixer at i + latency. A limiter gain below 1, or a fade-in at the
    // start of the voice, would show up as a difference here.
    for (size_t i = 0; i < pop->FrameCount(); ++i) worst = std::max(worst, std::fabs(s[i + latency] - pop->Samples()[i]));
    EXPECT_LE(worst, 1e-6f);
}

TEST_F(AudioMixerTest, ClipsAtAnotherRateKeepTheirDuration) {
    const auto at22k = Constant(0.5f, 2205, 22050);  // 0.1 s
    const SoundHandle h = mixer.Play(at22k, AudioChannel::Sound);
    // 0.1 s is 4410 frames at the mixer's rate. After 4400 the clip has 10 mixed frames left, and
    // the next 20 run past its end.
    MixMono(mixer, 4400);
    EXPECT_TRUE(mixer.IsPlaying(h));
    MixMono(mixer, 20);
    EXPECT_FALSE(mixer.IsPlaying(h));
}

TEST_F(AudioMixerTest, SkipAdvancesVoicesLikeMixing) {
    const SoundHandle once = mixer.Play(blip, AudioChannel::Sound);
    const SoundHandle loop = mixer.Play(blip, AudioChannel::Music, 1.0f, true);
    // 99 of the blip's 100 frames leave exactly one, and the next single frame ends it, so an
    // error of one frame either way fails.
    mixer.Skip(99);
    EXPECT_TRUE(mixer.IsPlaying(once));
    mixer.Skip(1);
    EXPECT_FALSE(mixer.IsPlaying(once));
    // A thousand passes of the 100-frame loop in one call, ending right on a wrap.
    mixer.Skip(100000);
    EXPECT_TRUE(mixer.IsPlaying(loop));
}

TEST_F(AudioMixerTest, BadVolumesAreClampedWithAWarning) {
    struct Case {
        float given;
        float used;
    };
    // NaN compares false with any bound, so a plain comparison does not catch it; it has to come
    // out as 0.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{3.0f, 1.0f}, Case{std::nanf(""), 0.0f}}) {
        SCOPED_TRACE(c.given);
        Log::ClearCaptured();
        mixer.SetChannelVolume(AudioChannel::Sound, c.given);
        // Read back with no mixing in between: the getter gives the clamped setting, not the gain
        // still gliding towards it.
        EXPECT_EQ(mixer.ChannelVolume(AudioChannel::Sound), c.used);
        EXPECT_EQ(Log::Captured().size(), 1u);
    }
}

TEST_F(AudioMixerTest, MisuseFailsLoudly) {
    EXPECT_THROW(mixer.Play(nullptr, AudioChannel::Sound), std::logic_error);
    EXPECT_THROW(AudioMixer(0), std::logic_error);
    EXPECT_THROW(AudioMixer(RateHz, 0), std::logic_error);
    EXPECT_THROW(AudioClip("bad", 0, {}), std::logic_error);
    // Unlike a null clip, an empty one is no error: it gives a null handle and does not throw.
    EXPECT_TRUE(mixer.Play(Constant(0.5f, 0), AudioChannel::Sound).IsNull()) << "an empty clip plays nothing";
}
