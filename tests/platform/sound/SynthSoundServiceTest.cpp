/*
 * Checks the synthesised sound service against an audio system with a null device, counting
 * voices, rendered clips, warnings and recorded calls instead of listening. The service is handed
 * no audio system: it finds the one set on the current runtime, so the tests swap, add or leave
 * out audio there. The later tests cover music asked for before it can start, either because no
 * audio is open yet or because its loop is still being rendered in steps.
 */
#include "platform/sound/SynthSoundService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synthesiser.h"
#include "engine/core/Log.h"
#include "platform/sound/NullSoundService.h"
#include "tests/support/TestRuntime.h"

namespace {

using Engine::AudioChannel;
using Platform::ISoundService;
using Platform::SynthSoundService;

// Reads the shared log capture, so a test that needs an exact count must clear the capture first.
// Lines of other levels are ignored even if they contain the text.
size_t WarningsMentioning(const std::string& text) {
    return static_cast<size_t>(std::count_if(Engine::Log::Captured().begin(), Engine::Log::Captured().end(), [&](const Engine::LogLine& line) {
        return line.level == Engine::LogLevel::Warning && line.text.find(text) != std::string::npos;
    }));
}

// A runtime whose frames pump a silent audio system, as a desktop run without a sound card.
class SynthSoundServiceTest : public ::testing::Test {
protected:
    // The members are complete before this body runs, so the clearing also drops what their
    // construction logged, along with lines left by earlier tests.
    SynthSoundServiceTest() {
        Engine::Log::ClearCaptured();
        rt.Rt().SetAudio(&audio);
    }
    // Members are destroyed in reverse order, audio before rt, so the runtime has to let go of the
    // audio system first or it would keep a dangling pointer.
    ~SynthSoundServiceTest() override { rt.Rt().SetAudio(nullptr); }

    int Voices(AudioChannel channel) const { return audio.Mixer().ActiveVoiceCount(channel); }

    Tests::TestRuntime rt;
    Engine::AudioSystem audio{std::make_unique<Engine::NullAudioDevice>()};
    SynthSoundService sound;
};

TEST_F(SynthSoundServiceTest, SoundsPlayOnceOnTheSoundChannelAndEachClipIsRenderedOnce) {
    sound.PlaySound("click");
    sound.PlaySound("click");
    sound.PlaySound("coin");
    // Voices and clips are counted apart: two clicks and a coin make three voices but only two
    // rendered clips.
    EXPECT_EQ(Voices(AudioChannel::Sound), 3);
    EXPECT_EQ(Voices(AudioChannel::Music), 0);
    EXPECT_EQ(sound.RenderedClipCount(), 2u) << "the second click reuses the first one's clip";

    rt.StepSeconds(3.0);
    EXPECT_EQ(Voices(AudioChannel::Sound), 0) << "one-shots end by themselves";
}

TEST_F(SynthSoundServiceTest, UnknownAndEmptyClipsPlayNothingAndAnUnknownNameWarnsOnce) {
    sound.PlaySound("");
    sound.PlaySound("applause");
    sound.PlaySound("applause");
    EXPECT_EQ(audio.Mixer().ActiveVoiceCount(), 0);
    EXPECT_EQ(sound.RenderedClipCount(), 0u);
    EXPECT_EQ(WarningsMentioning("'applause'"), 1u);
    // An unknown name is recorded at each call although it warns once; an empty name leaves no
    // record at all.
    EXPECT_EQ(sound.Calls(), (std::vector<std::string>{"PlaySound applause", "PlaySound applause"}));
}

TEST_F(SynthSoundServiceTest, MusicLoopsOnTheMusicChannelUntilStopped) {
    // An empty name yields NoHandle, while real handles start at 0 or above, as the next check
    // requires.
    EXPECT_EQ(sound.PlayMusic("", 1.0f), ISoundService::NoHandle);
    const int32_t first = sound.PlayMusic("music_wallpaper2", 0.5f);
    EXPECT_GE(first, 0);
    sound.PlaySound("click");
    EXPECT_EQ(Voices(AudioChannel::Music), 1);

    rt.StepSeconds(25.0);  // longer than any loop
    EXPECT_EQ(Voices(AudioChannel::Music), 1) << "music loops";
    EXPECT_EQ(sound.PlayingMusic(), std::vector<std::string>{"music_wallpaper2"});

    sound.LevelWasLoaded();
    EXPECT_EQ(Voices(AudioChannel::Music), 1) << "music runs on into the next scene";

    sound.PlaySound("click");
    sound.StopAllMusic();
    EXPECT_EQ(Voices(AudioChannel::Music), 0);
    EXPECT_EQ(Voices(AudioChannel::Sound), 1) << "stopping music leaves the sounds alone";
    EXPECT_TRUE(sound.PlayingMusic().empty());
    // The comparison holds only if StopAllMusic leaves the handle counter alone, so an old handle
    // cannot come to mean newer music.
    EXPECT_GT(sound.PlayMusic("music_calm", 1.0f), first) << "handles keep counting up";
}

TEST_F(SynthSoundServiceTest, VolumesSetTheChannelsAndAreSanitised) {
    sound.SetSoundVolume(0.25f);
    sound.SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.Mixer().ChannelVolume(AudioChannel::Sound), 0.25f);
    EXPECT_FLOAT_EQ(audio.Mixer().ChannelVolume(AudioChannel::Interface), 0.25f) << "interface sounds follow the sound setting";
    EXPECT_FLOAT_EQ(audio.Mixer().ChannelVolume(AudioChannel::Music), 0.5f);

    // Out-of-range values go to the nearer end: 2 becomes 1 and -1 becomes 0. NaN needs a case of
    // its own because std::clamp would return it unchanged; here it has to end as silence.
    struct Case {
        float asked;
        float applied;
    };
    for (const Case c : {Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        // Clearing on each pass makes the counts below belong to this one setting.
        Engine::Log::ClearCaptured();
        sound.SetMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.Mixer().ChannelVolume(AudioChannel::Music), c.applied) << c.asked;
        EXPECT_EQ(WarningsMentioning("music volume"), 1u) << c.asked;
        EXPECT_EQ(Engine::Log::Captured().size(), 1u) << "one line per bad setting, not one per channel";
    }
}

TEST_F(SynthSoundServiceTest, ANewAudioSystemGetsTheSettingsAndForgetsTheOldMusic) {
    sound.SetSoundVolume(0.3f);
    sound.SetMusicVolume(0.6f);
    sound.PlayMusic("music_calm", 1.0f);
    ASSERT_EQ(sound.PlayingMusic().size(), 1u);

    // Only the runtime is told about the new system; AudioChanged is not called. The service has
    // to notice the swap by itself during its ordinary calls.
    Engine::AudioSystem next{std::make_unique<Engine::NullAudioDevice>()};
    rt.Rt().SetAudio(&next);
    EXPECT_TRUE(sound.PlayingMusic().empty()) << "the music belonged to the other mixer";
    // Playing a sound is enough to carry both stored volumes over, the music volume included,
    // although no music is started on the new mixer.
    sound.PlaySound("click");
    EXPECT_FLOAT_EQ(next.Mixer().ChannelVolume(AudioChannel::Sound), 0.3f);
    EXPECT_FLOAT_EQ(next.Mixer().ChannelVolume(AudioChannel::Music), 0.6f);
    EXPECT_EQ(next.Mixer().ActiveVoiceCount(AudioChannel::Sound), 1);
    // `next` is destroyed at the end of this body, before the fixture's destructor runs, so the
    // runtime must point back at the fixture's audio by then.
    rt.Rt().SetAudio(&audio);
}

TEST(SynthSoundServiceMusicNames, EveryNamePlaysAMoodAndConsecutiveWallpapersDiffer) {
    const std::vector<std::string>& moods = Engine::Synthesiser::MusicNames();
    const std::set<std::string> moodSet(moods.begin(), moods.end());
    EXPECT_EQ(SynthSoundService::MusicClipFor(""), "");
    EXPECT_EQ(SynthSoundService::MusicClipFor("music_dreamy"), "music_dreamy") << "a known clip plays itself";
    std::set<std::string> firstWallpapers;
    // There are as many names as moods, so the two sets can be equal only if each wallpaper number
    // in this range gets a mood of its own.
    for (int i = 1; i <= static_cast<int>(moods.size()); ++i) firstWallpapers.insert(SynthSoundService::MusicClipFor("music_wallpaper" + std::to_string(i)));
    EXPECT_EQ(firstWallpapers, moodSet);
    // Awkward names: the number 0, names without a number, and one with more digits than a 64-bit
    // integer can hold. Each must still map to an existing mood, and to the same one when asked
    // again.
    for (const std::string name : {"music_wallpaper0", "music_wallpaper9", "menu_theme", "x", "song99999999999999999999999"}) {
        const std::string mood = SynthSoundService::MusicClipFor(name);
        EXPECT_EQ(moodSet.count(mood), 1u) << name << " -> " << mood;
        EXPECT_EQ(SynthSoundService::MusicClipFor(name), mood) << "the same name always gets the same mood";
    }
}

// One sequence of calls applied to a service; the headless checks run it without audio.
void PlayASession(ISoundService& s) {
    // The session mixes real and empty names and stops music halfway, so that handles, stored
    // volumes and the record of calls are all exercised in one pass.
    s.Init();
    s.SetSoundVolume(0.5f);
    s.SetMusicVolume(0.75f);
    s.PlayMusic("music_wallpaper1", 1.0f);
    s.PlaySound("click");
    s.PlaySound("");
    s.LevelWasLoaded();
    s.StopAllMusic();
    s.PlayMusic("", 1.0f);
    s.PlayMusic("music_calm", 0.5f);
}

TEST(SynthSoundServiceHeadless, WithoutAudioItIsSilentButAnswersAndRecordsAsTheNullService) {
    Tests::TestRuntime rt;  // no audio system, as a headless run
    SynthSoundService sound;
    Platform::NullSoundService null;
    PlayASession(sound);
    PlayASession(null);
    // The vectors must match in content and order, so a change to what one service records has to
    // be made in the other as well.
    EXPECT_EQ(sound.Calls(), null.Calls());
    EXPECT_FALSE(sound.HasAudio());
    EXPECT_EQ(sound.RenderedClipCount(), 0u) << "nothing is rendered that nobody hears";
    EXPECT_EQ(sound.SoundVolume(), 0.5f);
    EXPECT_EQ(sound.MusicVolume(), 0.75f);
    // Both services have been through the same session, so their counters have advanced equally
    // and the next handles can be compared directly.
    EXPECT_EQ(sound.PlayMusic("music_bright", 1.0f), null.PlayMusic("music_bright", 1.0f)) << "handles count as the null service's do";
    sound.ClearCalls();
    EXPECT_TRUE(sound.Calls().empty());
}

// Here not even a runtime exists, so the service has to cope with finding none, not just with a
// runtime that has no audio.
TEST(SynthSoundServiceHeadless, WithoutARuntimeCallsStillSucceed) {
    SynthSoundService sound;
    PlayASession(sound);
    EXPECT_FALSE(sound.HasAudio());
    EXPECT_TRUE(sound.PlayingMusic().empty());
    // The session makes ten calls and eight are recorded; PlaySound with an empty name, for one,
    // leaves no entry.
    EXPECT_EQ(sound.Calls().size(), 8u);
}

}  // namespace

namespace {

// The web page opens its audio after the first frame: music the game asked for before then must
// start once the audio is there, and music it stopped must not.
struct LateAudioCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    // Runs while the runtime has no audio system, so the service can only remember what is asked.
    std::function<void(SynthSoundService&)> before;
    // The names PlayingMusic should report once audio is there, in that order; empty when nothing
    // should start.
    std::vector<std::string> heard;
};

class SynthSoundServiceLateAudioTest : public ::testing::TestWithParam<LateAudioCase> {};

TEST_P(SynthSoundServiceLateAudioTest, MusicAskedForBeforeTheAudioOpensStartsWhenItDoes) {
    Tests::TestRuntime rt;
    SynthSoundService sound;
    GetParam().before(sound);
    EXPECT_TRUE(sound.PlayingMusic().empty()) << "nothing to play through yet";
    Engine::AudioSystem audio{std::make_unique<Engine::NullAudioDevice>()};
    rt.Rt().SetAudio(&audio);
    // The second call checks that the first one used up the waiting requests. If they were kept,
    // the voice count below would be doubled.
    sound.AudioChanged();
    sound.AudioChanged();
    EXPECT_EQ(sound.PlayingMusic(), GetParam().heard);
    EXPECT_EQ(audio.Mixer().ActiveVoiceCount(AudioChannel::Music), static_cast<int>(GetParam().heard.size())) << "started once";
    // `audio` was declared last and is destroyed first, so it is detached while the runtime is
    // still alive.
    rt.Rt().SetAudio(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SynthSoundServiceLateAudioTest,
    ::testing::Values(LateAudioCase{"Asked", [](SynthSoundService& s) { s.PlayMusic("music_calm", 1.0f); }, {"music_calm"}},
                      LateAudioCase{"AskedThenStopped",
                                    [](SynthSoundService& s) {
                                        s.PlayMusic("music_calm", 1.0f);
                                        s.StopAllMusic();
                                    },
                                    {}},
                      LateAudioCase{"StoppedThenAskedAgain",
                                    [](SynthSoundService& s) {
                                        s.PlayMusic("music_bright", 1.0f);
                                        s.StopAllMusic();
                                        s.PlayMusic("music_wallpaper1", 1.0f);
                                    },
                                    {"music_wallpaper1"}}),
    [](const ::testing::TestParamInfo<LateAudioCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(SynthSoundServiceTest, AWallpaperLoopWithADescriptionInTheContentPlaysThatLoop) {
    sound.PlayMusic("music_wallpaper1", 1.0f);
    rt.Step();
    EXPECT_EQ(sound.PlayingMusic(), std::vector<std::string>{"music_wallpaper1"});
    // One render in total shows that no built-in mood was rendered besides the described loop.
    EXPECT_EQ(sound.RenderedClipCount(), 1u);
    EXPECT_EQ(WarningsMentioning("music"), 0u);
    // Its own loop, not the built-in mood the name would fall back to: that one is rendered
    // only when a wallpaper without a description asks for it.
    sound.StopAllMusic();
    sound.PlayMusic("music_wallpaper7", 1.0f);
    EXPECT_EQ(sound.RenderedClipCount(), 2u) << "a wallpaper without a description plays a built-in mood";
}

// The page renders described loops a step per frame: the music asked for starts once its loop is
// whole, only if it is still wanted then, and a loop is rendered once however often it is asked.
TEST_F(SynthSoundServiceTest, MusicRenderedInStepsStartsWhenWholeOnlyIfStillWanted) {
    // Each case runs `ask` on a fresh service in stepped mode, then compares what is being
    // rendered at once and what plays at the end.
    struct Case {
        const char* name;
        std::function<void(SynthSoundService&)> ask;
        std::vector<std::string> heard;
        size_t renders;  // loops rendered in steps
    };
    const Case cases[] = {
        {"asked", [](SynthSoundService& s) { s.PlayMusic("music_wallpaper1", 1.0f); }, {"music_wallpaper1"}, 1},
        {"asked then stopped",
         [](SynthSoundService& s) {
             s.PlayMusic("music_wallpaper1", 1.0f);
             s.StopAllMusic();
         },
         {},
         1},
        {"switched before it was whole",
         [](SynthSoundService& s) {
             // Stopping withdraws the wish to hear this loop but not its rendering, so two loops
             // are counted as in progress while only the second one is heard.
             s.PlayMusic("music_wallpaper1", 1.0f);
             s.StopAllMusic();
             s.PlayMusic("music_wallpaper3", 1.0f);
         },
         {"music_wallpaper3"},
         2},
        {"asked twice", [](SynthSoundService& s) { s.PlayMusic("music_wallpaper1", 1.0f); s.PlayMusic("music_wallpaper1", 1.0f); },
         {"music_wallpaper1", "music_wallpaper1"}, 1},
        {"a built-in mood plays at once", [](SynthSoundService& s) { s.PlayMusic("music_calm", 1.0f); }, {"music_calm"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case starts without kept loops. The mixer is the fixture's and is
        // shared, so each case has to stop its music before the next one counts voices.
        SynthSoundService stepped;
        // The step is small enough that a loop takes more than one RenderPendingMusic call, which
        // the step count below confirms.
        stepped.RenderMusicInSteps(0.001);
        c.ask(stepped);
        EXPECT_EQ(stepped.RenderingMusicCount(), c.renders);
        if (c.renders > 0) EXPECT_TRUE(stepped.PlayingMusic().empty()) << "nothing plays before its loop is whole";
        size_t steps = 0;
        // The upper bound turns a render that never finishes into a failed check instead of a
        // hanging test.
        for (; stepped.RenderingMusicCount() > 0 && steps < 1000000; ++steps) stepped.RenderPendingMusic();
        EXPECT_EQ(stepped.RenderingMusicCount(), 0u);
        // Requests that were stopped must be gone from the waiting list too, not only those that
        // have started.
        EXPECT_EQ(stepped.WaitingMusicCount(), 0u);
        if (c.renders > 0) EXPECT_GT(steps, c.renders) << "rendered over several steps";
        EXPECT_EQ(stepped.PlayingMusic(), c.heard);
        EXPECT_EQ(Voices(AudioChannel::Music), static_cast<int>(c.heard.size()));
        stepped.StopAllMusic();
        // Once rendered, a loop is kept: asked again, it plays at once.
        stepped.PlayMusic("music_wallpaper1", 1.0f);
        // In the built-in mood case this loop has not been rendered before, so one render begins
        // now. In the others it is already kept, even where it was stopped before it was whole.
        EXPECT_EQ(stepped.RenderingMusicCount(), c.renders > 0 ? 0u : 1u);
        // Stopping first means that the render finished by the loop below starts no music in the
        // shared mixer.
        stepped.StopAllMusic();
        while (stepped.RenderingMusicCount() > 0) stepped.RenderPendingMusic();
    }
}
