#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/IGame.h"
#include "game/core/ManagersCreator.h"
#include "game/data/DataManager.h"
#include "tests/support/GameRun.h"

using namespace Common::BaseLogic::Managers::MainSystem;
using Common::BaseLogic::Interface::IChangeState;
using Common::BaseLogic::Interface::IGame;
using Common::GameLogic::WallpaperSystem::TypeWallpaperEnum;

namespace {

// The game class of a test scene: records when it was started.
struct RecordingGame : Engine::Component, IGame {
    // Static because the scene builders that create this component have no access to the fixture.
    // It points at the running test's list and is null between tests, when starts go unrecorded.
    static inline std::vector<std::pair<std::string, uint64_t>>* started = nullptr;
    std::string scene;
    explicit RecordingGame(std::string sceneName) : scene(std::move(sceneName)) {}
    void StartGame() override {
        if (started) started->emplace_back(scene, Engine::Runtime::Current().GetTime().FrameCount());
    }
};

// What the loading screen does: one frame later, restore, clear Free mode, load the mode's scene.
struct LoadingFlow : Engine::Component {
    void Start() override { StartRoutine(Run()); }
    Engine::Task<> Run() {
        // Gives the loading scene a frame of its own before the next load is asked for.
        co_await Engine::NextFrame();
        GameManager& gm = GameManager::Instance();
        gm.RestoreLoad();
        // ClearMode turns Free mode into the default one, so the mode is read again for the scene
        // name. Both modes share the home scene; what changes is the mode the game finds on
        // arrival.
        if (gm.CurrentTypeGame() == TypeGameEnum::FreeMode) gm.ClearMode();
        Engine::Runtime::Current().Scenes().LoadSceneAsync(GameManager::GetNameScene(gm.CurrentTypeGame()));
    }
};

void AddBootstrap(Engine::World& world) {
    Engine::GameObject* boot = world.CreateObject("Bootstrap");
    // Kept inactive while it is put together: on an active object the component would boot inside
    // AddComponent, before the music fields are set. Switching the object on at the end boots it
    // with them.
    boot->SetActive(false);
    auto& creator = boot->AddComponent<ManagersCreator>();
    creator.musicAudioClip = "music_menu";
    creator.musicValue = 0.5f;
    boot->SetActive(true);
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::ClearCaptured();
        RecordingGame::started = &started;
    }
    // The list is declared after run and so is destroyed before it. Clearing the pointer here
    // keeps a component that is still alive from writing to a list that is gone.
    void TearDown() override { RecordingGame::started = nullptr; }

    void RegisterScenes() {
        auto& scenes = run->Rt().Scenes();
        scenes.Register("game_universal", [](Engine::World& w) {
            AddBootstrap(w);
            w.CreateObject("Game")->AddComponent<RecordingGame>("game_universal");
        });
        scenes.Register("loading", [](Engine::World& w) { w.CreateObject("Loading")->AddComponent<LoadingFlow>(); });
        scenes.Register("game_arcade", [](Engine::World& w) { w.CreateObject("Game")->AddComponent<RecordingGame>("game_arcade"); });
        scenes.Register("game_battle", [](Engine::World& w) { w.CreateObject("Game")->AddComponent<RecordingGame>("game_battle"); });
    }
    // Boots the home scene and runs until its game has started.
    GameManager& BootHome() {
        // Registered on every boot, because a test may restart the run and boot again.
        RegisterScenes();
        run->Rt().Scenes().LoadScene("game_universal");
        // Frame 1 builds the scene and frame 2 starts its game, so three steps leave one to spare.
        run->Step(3);
        return GameManager::Instance();
    }
    // Returns copies, which stay valid when later steps withdraw the notification, and returns all
    // matches, so that a reminder scheduled twice is noticed.
    std::vector<Platform::ScheduledNotification> ScheduledWithId(int32_t id) {
        std::vector<Platform::ScheduledNotification> out;
        for (const auto& n : run->Notifications().Scheduled())
            if (n.Id == id) out.push_back(n);
        return out;
    }

    std::unique_ptr<Tests::GameRun> run = std::make_unique<Tests::GameRun>();
    std::vector<std::pair<std::string, uint64_t>> started;
};

TEST(GameManagerSceneNames, EachModeHasItsScene) {
    const std::pair<TypeGameEnum, const char*> cases[] = {
        {TypeGameEnum::DefaultMode, "game_universal"},
        {TypeGameEnum::FreeMode, "game_universal"},
        {TypeGameEnum::ArcadeMode, "game_arcade"},
        {TypeGameEnum::BattleMode, "game_battle"},
    };
    for (auto [mode, scene] : cases) EXPECT_EQ(GameManager::GetNameScene(mode), scene);
    Engine::Log::ClearCaptured();
    // A value outside the enum falls back to the home scene and leaves a message, where a failure
    // would leave the player without a scene.
    EXPECT_EQ(GameManager::GetNameScene(static_cast<TypeGameEnum>(9)), "game_universal");
    ASSERT_FALSE(Engine::Log::Captured().empty());
    EXPECT_EQ(Engine::Log::Captured().back().text, "Is not found scene name. Set scene game");
}

TEST_F(GameManagerTest, BootStartsTheHomeGameOneFrameAfterItsSceneAndPlaysTheMenuMusic) {
    GameManager& gm = BootHome();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "game_universal");
    EXPECT_EQ(started[0].second, 2u) << "the scene was built in frame 1";
    EXPECT_EQ(gm.IdMusic(), 0);
    EXPECT_EQ(run->Sound().Calls().front(), "PlayMusic music_menu 0.5");
    EXPECT_TRUE(run->Rt().App().KeepScreenOn);
    EXPECT_TRUE(Common::BaseLogic::Managers::DataSystem::DataManager::Instance().IsLoaded());
}

TEST_F(GameManagerTest, FirstSessionIsTrueOnlyOnTheFirstRunOfADataFolder) {
    EXPECT_TRUE(BootHome().IsFirstSession());
    // The restart keeps the data folder, so the second boot finds what the first one stored there.
    run->Restart();
    EXPECT_FALSE(BootHome().IsFirstSession());
}

TEST_F(GameManagerTest, ASecondBootstrapIsInert) {
    GameManager& gm = BootHome();
    // Serves as a marker: if the second bootstrap initialised the manager again, the flag would
    // not be expected to survive.
    gm.SetFastStart();
    Engine::GameObject* again = run->World().CreateObject("Bootstrap2");
    auto& creator = again->AddComponent<ManagersCreator>();
    // Read straight after AddComponent with no frame between, since a component on an active
    // object has already had its chance to boot.
    EXPECT_FALSE(creator.Booted());
    EXPECT_TRUE(gm.NeedSkipMenu()) << "the game manager was not initialised again";
}

TEST_F(GameManagerTest, ArcadeIsReachedThroughLoadingAndStartedAFrameAfterItLoads) {
    GameManager& gm = BootHome();
    // Drops the start of the home game recorded during the boot, so that the list holds what
    // follows from the mode change.
    started.clear();
    // Leaves the Menu state first; otherwise the check that loading a mode returns to Menu would
    // prove nothing.
    gm.SetStateGame(StateGameEnum::Game);
    gm.LoadArcadeMode();
    // No frame has passed yet: state and mode change inside the call, and just the scene change
    // waits.
    EXPECT_EQ(gm.CurrentStateGame(), StateGameEnum::Menu);
    EXPECT_EQ(gm.CurrentTypeGame(), TypeGameEnum::ArcadeMode);
    run->Step();
    EXPECT_EQ(run->Rt().Scenes().ActiveSceneName(), "loading");
    uint64_t loadedFrame = 0;
    // Stops after 20 frames, so a load that never finishes fails the assertion below instead of
    // hanging the test. loadedFrame ends up as the frame in which the arcade scene became active.
    for (int i = 0; i < 20 && run->Rt().Scenes().ActiveSceneName() != "game_arcade"; ++i) {
        run->Step();
        loadedFrame = run->Rt().GetTime().FrameCount();
    }
    ASSERT_EQ(run->Rt().Scenes().ActiveSceneName(), "game_arcade");
    EXPECT_TRUE(started.empty());
    run->Step(3);
    ASSERT_EQ(started.size(), 1u) << "started once";
    // If the scene became active in frame 8, its game must have started in frame 9. The two extra
    // steps would reveal a second start.
    EXPECT_EQ(started[0], std::make_pair(std::string("game_arcade"), loadedFrame + 1));
    EXPECT_EQ(run->Sound().Calls().back(), "LevelWasLoaded");
}

TEST_F(GameManagerTest, FreeModeLoadsTheHomeSceneInDefaultMode) {
    GameManager& gm = BootHome();
    started.clear();
    gm.LoadFreeMode();
    // Twelve frames cover the way through the loading scene and back home, with the start of the
    // game included.
    run->Step(12);
    EXPECT_EQ(run->Rt().Scenes().ActiveSceneName(), "game_universal");
    EXPECT_EQ(gm.CurrentTypeGame(), TypeGameEnum::DefaultMode);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "game_universal");
}

TEST_F(GameManagerTest, StateListenersAreToldOnceAfterTheStateIsStored) {
    GameManager& gm = BootHome();
    // Each entry pairs the state passed in with the one the manager reports at that moment. Equal
    // halves show that the state was stored before the listeners were told.
    struct Listener : IChangeState {
        GameManager* gm = nullptr;
        std::vector<std::pair<StateGameEnum, StateGameEnum>> seen;  // (argument, stored)
        void OnChangeState(StateGameEnum s) override { seen.emplace_back(s, gm->CurrentStateGame()); }
    } listener;
    listener.gm = &gm;
    gm.AddStateListener(&listener);
    // Added twice on purpose: one entry in the list at the end shows that a second registration
    // has no effect.
    gm.AddStateListener(&listener);
    gm.SetStateGame(StateGameEnum::Pause);
    // Despite its name, this also takes away a state listener. The listener is a local that dies
    // before the manager, so it has to be removed before the test ends.
    gm.RemoveProgressListener(&listener);
    gm.SetStateGame(StateGameEnum::Game);
    EXPECT_EQ(listener.seen, (std::vector<std::pair<StateGameEnum, StateGameEnum>>{{StateGameEnum::Pause, StateGameEnum::Pause}}));
}

TEST_F(GameManagerTest, WallpaperMusicRestartsOnlyForAnotherWallpaper) {
    GameManager& gm = BootHome();
    run->Sound().ClearCalls();
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper2, "music_2");
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper2, "music_2");
    EXPECT_EQ(run->Sound().Calls(), (std::vector<std::string>{"StopAllMusic", "PlayMusic music_2 1"}));
    run->Sound().ClearCalls();
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper3, "");
    // Both calls name Wallpaper3, yet this one must start its clip, unlike the repeated pair
    // above. The wallpaper alone does not decide whether music counts as playing.
    gm.PlayBackgroundSound(TypeWallpaperEnum::Wallpaper3, "music_3");
    EXPECT_EQ(run->Sound().Calls(), (std::vector<std::string>{"StopAllMusic", "PlayMusic music_3 1"}))
        << "stopped music is not taken for playing music";
}

TEST_F(GameManagerTest, DailyRemindersAreScheduledForTheNextSixDays) {
    BootHome();
    const Engine::DateTime today = run->Wall().LocalNow().Date();
    // Indexed by notification id, with each id one day further on: id 2 is due three days from
    // today at 19:00. The interval of 168 hours is one week, so each reminder comes back on its
    // own weekday.
    const int hours[] = {18, 12, 19, 14, 10, 20};
    for (int id = 0; id < 6; ++id) {
        auto scheduled = ScheduledWithId(id);
        ASSERT_EQ(scheduled.size(), 1u) << id;
        EXPECT_EQ(scheduled[0].FireTime, today.AddDays(id + 1).AddHours(hours[id])) << id;
        EXPECT_EQ(scheduled[0].RepeatIntervalSec, 168 * 3600.0) << id;
        EXPECT_EQ(scheduled[0].Title, run->Rt().App().ProductName);
        EXPECT_EQ(scheduled[0].ChannelId, "DEFAULT_CANNEL");
        EXPECT_FALSE(scheduled[0].Body.empty());
    }
    EXPECT_EQ(run->Notifications().Scheduled().size(), 6u);
}

TEST_F(GameManagerTest, TicketRemindersAreWithdrawnJustBeforeTheyFallDueWhileTheAppRuns) {
    GameManager& gm = BootHome();
    const Engine::DateTime now = run->Wall().LocalNow();
    gm.InitialNotificationAllTickets();
    gm.InitialNotificationAddTickets(now.AddSeconds(60));
    auto all = ScheduledWithId(200);
    auto add = ScheduledWithId(100);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(add.size(), 1u);
    // The manager reads the clock itself for this reminder, hence the tolerance around 600 s. The
    // other one gets its time as an argument and must match exactly.
    EXPECT_NEAR(all[0].FireTime.SecondsSince(now), 600.0, 0.1);
    EXPECT_EQ(all[0].RepeatIntervalSec, 24 * 3600.0);
    EXPECT_EQ(add[0].FireTime, now.AddSeconds(60));
    EXPECT_EQ(add[0].RepeatIntervalSec, 24 * 3600.0);

    // Jumps the clock to 2.5 s before the reminder is due; the 0.6 s that follow bring it to 1.9
    // s, just past the 2 s mark. The reminder due after 60 s is tested before the one due after
    // 600 s, so the clock only moves forward.
    run->Wall().Set(add[0].FireTime.AddSeconds(-2.5));
    run->Step();
    EXPECT_EQ(ScheduledWithId(100).size(), 1u) << "2.5 s before";
    run->StepSeconds(0.6);
    EXPECT_TRUE(ScheduledWithId(100).empty()) << "2 s before";

    // Same method with a mark of 5 s: 5.5 s before is still scheduled, and 4.9 s before is
    // withdrawn.
    run->Wall().Set(all[0].FireTime.AddSeconds(-5.5));
    run->Step();
    EXPECT_EQ(ScheduledWithId(200).size(), 1u) << "5.5 s before";
    run->StepSeconds(0.6);
    EXPECT_TRUE(ScheduledWithId(200).empty()) << "5 s before";
    EXPECT_EQ(run->Notifications().Scheduled().size(), 6u) << "the daily reminders stay";
}

TEST_F(GameManagerTest, CancellingATicketReminderStopsItsWatch) {
    GameManager& gm = BootHome();
    gm.InitialNotificationAddTickets(run->Wall().LocalNow().AddSeconds(30));
    // Cancelled with no frame in between, so the reminder has to leave the schedule within the
    // call itself.
    gm.CancelNotificationAddTickets();
    EXPECT_TRUE(ScheduledWithId(100).empty());
    gm.InitialNotificationAllTickets();
    gm.CancelNotificationAllTickets();
    EXPECT_TRUE(ScheduledWithId(200).empty());
}

TEST_F(GameManagerTest, SignInRefusedByTheGamesServiceReportsFailureOnce) {
    GameManager& gm = BootHome();
    run->Games().SetSignInFails(true);
    std::vector<bool> results;
    gm.SingInService([&](bool ok) { results.push_back(ok); }, true);
    EXPECT_TRUE(results.empty()) << "the answer comes later, on a frame";
    run->StepSeconds(1.0);
    // Comparing the whole list checks two things at once: the answer is a failure, and it came a
    // single time.
    EXPECT_EQ(results, std::vector<bool>{false});
    // Clears the line left by the direct sign-in above, so the count covers the two start-up calls
    // alone. The second of these must not try again.
    Engine::Log::ClearCaptured();
    gm.SingInStart();
    gm.SingInStart();
    size_t attempts = 0;
    for (const auto& line : Engine::Log::Captured()) attempts += line.text == "Attempt to log in";
    EXPECT_EQ(attempts, 1u);
}

TEST_F(GameManagerTest, RuntimeConfigComesFromTheContentResource) {
    GameManager& gm = BootHome();
    ASSERT_TRUE(gm.RuntimeConfig().has_value());
    // False here while the built-in default is true, as the end of this test shows, so the value
    // can only have come from the resource.
    EXPECT_FALSE(gm.RuntimeConfig()->DisableLogs);
    RuntimeConsoleConfig parsed;
    std::string error;
    // A switch of the wrong type refuses the whole text; "yes" is not read as true.
    EXPECT_FALSE(RuntimeConsoleConfig::Parse(R"({"DisableLogs":"yes"})", parsed, error));
    ASSERT_TRUE(RuntimeConsoleConfig::Parse(R"({"DisableAds":true})", parsed, error)) << error;
    EXPECT_TRUE(parsed.DisableLogs) << "missing switches keep their defaults";
    EXPECT_TRUE(parsed.DisableAds);
}

}  // namespace
