/*
 * Checks that App::GameServices makes its own sound service the current one while it lives, and
 * that volumes and wallpaper music set through the game's managers arrive in the audio mixer. The
 * fixture starts a game run, lays the app's services over it and attaches an audio system on a
 * null device. Tests then act on DataManager or GameManager and read the outcome from the mixer's
 * channels and voices.
 */
#include "app/game/GameServices.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/progression/TypeWallpaperEnum.h"
#include "tests/support/GameRun.h"

namespace {

using Common::BaseLogic::Managers::DataSystem::DataManager;
using Common::BaseLogic::Managers::DataSystem::DefaultProfile;
using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;
using Engine::AudioChannel;

TEST(GameServices, InstallsTheSynthesisedSoundForTheRunAndRemovesItAfter) {
    Tests::ScratchFolder folder{"services"};
    // Outlives the services on purpose, but only as an address to compare: once the block ends it
    // dangles and must not be dereferenced.
    Platform::ISoundService* during = nullptr;
    {
        App::GameServices services(folder.Path());
        during = &Platform::ISoundService::Current();
        EXPECT_EQ(during, &services.Sound());
    }
    EXPECT_NE(&Platform::ISoundService::Current(), during) << "no call may reach the destroyed service";
}

// The game's managers on the app's sound service, with a silent audio system to play through.
class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() { run.Rt().SetAudio(&audio); }
    // Members are destroyed in reverse order, so audio goes first while run is still alive;
    // detaching it here keeps the runtime from holding a pointer to a dead object.
    ~GameSoundTest() override { run.Rt().SetAudio(nullptr); }

    // Puts the two volumes into the default profile given to Init and steps the run once before
    // the mixer is read. Returns the singleton so that a test can go on changing values.
    DataManager& BootData(float soundValue, float musicValue) {
        DefaultProfile profile;
        profile.profileData.SoundValue = soundValue;
        profile.profileData.MusicValue = musicValue;
        DataManager& dm = DataManager::Instance();
        dm.Init("MainProfile", false, profile, "EN");
        run.Step();
        return dm;
    }
    float Channel(AudioChannel channel) const { return audio.Mixer().ChannelVolume(channel); }
    int MusicVoices() const { return audio.Mixer().ActiveVoiceCount(AudioChannel::Music); }

    // Must stay above services, which asks it for the data folder while being constructed.
    Tests::GameRun run;
    App::GameServices services{run.DataDir()};  // installed over the run's recording service
    Engine::AudioSystem audio{std::make_unique<Engine::NullAudioDevice>()};
};

TEST_F(GameSoundTest, ThePlayersSavedVolumesAndChangesReachTheMixer) {
    DataManager& dm = BootData(0.4f, 0.2f);
    EXPECT_FLOAT_EQ(Channel(AudioChannel::Sound), 0.4f);
    EXPECT_FLOAT_EQ(Channel(AudioChannel::Music), 0.2f);
    // Both values move away from the booted ones, music from 0.2 to 0 and sound from 0.4 to 1, so
    // a missed update or swapped channels would show.
    dm.SetMusicValue(0.0f, false);
    dm.SetSoundValue(1.0f, false);
    EXPECT_FLOAT_EQ(Channel(AudioChannel::Music), 0.0f);
    EXPECT_FLOAT_EQ(Channel(AudioChannel::Sound), 1.0f);
    EXPECT_TRUE(run.Sound().Calls().empty()) << "the run's own recording service is not the one in use";
}

TEST_F(GameSoundTest, WallpaperMusicKeepsPlayingForTheSameWallpaperAndChangesForAnother) {
    GameManager& gm = GameManager::Instance();
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper1, "music_wallpaper1");
    EXPECT_EQ(MusicVoices(), 1);
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper1, "music_wallpaper1");
    EXPECT_EQ(MusicVoices(), 1) << "the same wallpaper keeps its music";
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper2, "music_wallpaper2");
    EXPECT_EQ(MusicVoices(), 1) << "the old music stops before the new one starts";
    // One voice would also fit the old music still playing, so the name is checked as well as the
    // count.
    EXPECT_EQ(services.Sound().PlayingMusic(), std::vector<std::string>{"music_wallpaper2"});
}

}  // namespace
