#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/IGame.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/SceneScreens.h"
#include "game/services/FakeLoadingController.h"
#include "game/ui/screens/home/ScreenFakeLoading.h"
#include "game/ui/screens/home/ScreenLoadingScene.h"
#include "tests/support/GameRun.h"

namespace {

using Common::BaseLogic::Managers::FakeLoadingController;
using Common::BaseLogic::Managers::MainSystem::GameManager;
using Common::BaseLogic::Managers::MainSystem::TypeGameEnum;
using Common::BaseLogic::UISystem::MainScreen::ScreenFakeLoading;
using Common::BaseLogic::UISystem::MainScreen::ScreenLoadingScene;

// True only for a line equal to the whole text.
bool Logged(const std::string& text) {
    for (const auto& line : Engine::Log::Captured())
        if (line.text == text) return true;
    return false;
}

// The game class of a mode scene: notes the frame it was started in.
struct StartedGame : Engine::Component, Common::BaseLogic::Interface::IGame {
    // Static because the scene builders make the component and know only its name, not the
    // fixture. It must point to a list before a game starts, since StartGame uses it unchecked.
    static inline std::vector<std::pair<std::string, uint64_t>>* started = nullptr;
    std::string scene;
    explicit StartedGame(std::string name) : scene(std::move(name)) {}
    void StartGame() override { started->emplace_back(scene, Engine::Runtime::Current().GetTime().FrameCount()); }
};

// The mode scenes around the real "loading" scene.
class LoadingSceneTest : public ::testing::Test {
protected:
    LoadingSceneTest() {
        // Set before the first scene is loaded, as that scene's game is started within this
        // constructor.
        StartedGame::started = &started;
        auto& scenes = run.Rt().Scenes();
        // The lambda copies the pointer to a string literal, which stays valid after the loop,
        // when the scene is built.
        for (const char* name : {"game_universal", "game_arcade", "game_battle"})
            scenes.Register(name, [name](Engine::World& w) { w.CreateObject("Game")->AddComponent<StartedGame>(name); });
        scenes.Register("loading", Game::Scenes::LoadingScene::Build);
        scenes.LoadScene("game_universal");
        run.Step();
        GameManager::Instance();  // made at boot in the app; it starts the first scene's game
        run.Step(3);
        // Forgets the start of the first scene, so the tests see only starts that they caused.
        started.clear();
        Engine::Log::ClearCaptured();
    }
    // Clears the static pointer before the list it points to is destroyed.
    ~LoadingSceneTest() override { StartedGame::started = nullptr; }

    // Runs frames until the scene is active, noting the loading screen's progress on the way.
    std::vector<float> RunUntil(const std::string& scene) {
        std::vector<float> shown;
        // Thirty frames are the limit, so a scene that never loads fails in the caller's check
        // instead of hanging the run. If the scene is already active, no frame runs and the list
        // stays empty.
        for (int frame = 0; frame < 30 && run.Rt().Scenes().ActiveSceneName() != scene; ++frame) {
            run.Step();
            // Looked up again each frame because the screen comes and goes with the loading scene;
            // frames without one add no value.
            if (auto* screen = run.World().FindObjectOfType<ScreenLoadingScene>()) shown.push_back(screen->ShownValue());
        }
        return shown;
    }

    Tests::GameRun run;
    std::vector<std::pair<std::string, uint64_t>> started;
};

TEST_F(LoadingSceneTest, EachModeLoadsItsSceneWithRisingProgressAndStartsItsGameOneFrameLater) {
    // The default mode comes last: the fixture begins in game_universal, so loading that scene is
    // tested as a return from another one.
    const std::pair<void (GameManager::*)(), const char*> cases[] = {{&GameManager::LoadArcadeMode, "game_arcade"},
                                                                     {&GameManager::LoadBattleMode, "game_battle"},
                                                                     {&GameManager::LoadDefaultMode, "game_universal"}};
    for (const auto& [load, scene] : cases) {
        started.clear();
        (GameManager::Instance().*load)();
        run.Step();
        ASSERT_EQ(run.Rt().Scenes().ActiveSceneName(), "loading");
        const std::vector<float> shown = RunUntil(scene);
        ASSERT_EQ(run.Rt().Scenes().ActiveSceneName(), scene);
        ASSERT_GE(shown.size(), 3u) << scene;
        // Equal neighbours are allowed, as progress may stand still for a frame; the check after
        // the loop asks for a real rise overall.
        for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << scene << " frame " << i;
        EXPECT_GT(shown.back(), shown.front()) << scene;
        // The frame in which the scene was first seen active. Loaded in frame 20, for example, its
        // game must start in frame 21.
        const uint64_t loadedFrame = run.Rt().GetTime().FrameCount();
        // The second frame would show a game that is started twice.
        run.Step(2);
        ASSERT_EQ(started.size(), 1u) << scene;
        EXPECT_EQ(started[0].first, scene);
        EXPECT_EQ(started[0].second, loadedFrame + 1) << scene << ": the game starts one frame after its scene loaded";
    }
}

// The free mode is set while the loading is under way but does not survive it: by the time the
// home scene is active, the type is DefaultMode again.
TEST_F(LoadingSceneTest, FreeModeGoesBackToClassicThroughTheHomeScene) {
    GameManager::Instance().LoadFreeMode();
    run.Step();
    EXPECT_EQ(GameManager::Instance().CurrentTypeGame(), TypeGameEnum::FreeMode);
    RunUntil("game_universal");
    EXPECT_EQ(run.Rt().Scenes().ActiveSceneName(), "game_universal");
    EXPECT_EQ(GameManager::Instance().CurrentTypeGame(), TypeGameEnum::DefaultMode);
}

// A mode scene's loading screen on its controller.
class FakeLoadingTest : public ::testing::Test {
protected:
    // An empty component whose only job is to run the controller's Init routine.
    struct Driver : Engine::Component {};

    FakeLoadingTest() {
        Game::Scenes::SceneScreens::AddCanvas(run.World());
        controller = &run.World().CreateObject("FakeLoading")->AddComponent<FakeLoadingController>();
        run.Step();
        auto& driver = run.World().CreateObject("Driver")->AddComponent<Driver>();
        driver.StartRoutine(controller->Init());
        run.Step(3);
        screen = run.World().FindObjectOfType<ScreenFakeLoading>(true);
        Engine::Log::ClearCaptured();
    }
    // Counts the start and end callbacks instead of setting flags, so a callback that runs twice
    // is noticed. The one frame stepped here lets the loading begin.
    void Start(std::function<bool()> ready, float timeStop) {
        controller->StartMenu(DurationSec, StartValue, [this] { ++starts; }, [this] { ++ends; }, std::move(ready), timeStop, true);
        run.Step();
    }

    static constexpr float DurationSec = 1.0f;
    static constexpr float StartValue = 0.2f;
    Tests::GameRun run;
    FakeLoadingController* controller = nullptr;
    ScreenFakeLoading* screen = nullptr;
    int starts = 0, ends = 0;
};

TEST_F(FakeLoadingTest, RunsItsTimeThenEndsWithTheAdStepAndHides) {
    ASSERT_NE(screen, nullptr) << "Init creates the screen";
    // Without a ready function and with a stop time of 0 the progress is not held anywhere.
    Start(nullptr, 0.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(screen->IsShowed());
    const float early = screen->ShownValue();
    EXPECT_GE(early, StartValue);
    run.StepSeconds(DurationSec / 2);
    EXPECT_GT(screen->ShownValue(), early);
    EXPECT_EQ(ends, 0);
    // The extra 0.05 s carries the run just past the end of its duration.
    run.StepSeconds(DurationSec / 2 + 0.05);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Logged("AdmobController not awake")) << "the ad step runs at the end";
    EXPECT_FALSE(run.Rt().GetSettings().HasKey(FakeLoadingController::IsFirstMenuKey)) << "no ads controller decided anything";
    // The screen stays up for its hide delay after the end callback, and the 0.3 s on top leaves
    // time for hiding. The end is counted again below to show that hiding does not report it
    // twice.
    run.StepSeconds(ScreenFakeLoading::HideDelaySec + 0.3);
    EXPECT_FALSE(screen->IsShowed());
    EXPECT_EQ(ends, 1);
}

TEST_F(FakeLoadingTest, ProgressStandsAtTheStopTimeUntilTheSceneIsReady) {
    bool ready = false;
    Start([&] { return ready; }, 0.5f);
    run.StepSeconds(3 * DurationSec);
    EXPECT_EQ(ends, 0);
    const float held = screen->ShownValue();
    // Half of the way from the start value to full: 0.2 + 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(held, StartValue + (1 - StartValue) * 0.5f, 0.05f);
    run.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(screen->ShownValue(), held);
    ready = true;
    // Half of the progress is left, so one whole duration is more than enough to finish.
    run.StepSeconds(DurationSec);
    EXPECT_EQ(ends, 1);
}

TEST_F(FakeLoadingTest, APausedGameIsSetRunningAgain) {
    // Paused before the start, so the loading itself has to set the time scale back to 1.
    run.Rt().GetTime().SetTimeScale(0.0f);
    Start(nullptr, 0.0f);
    run.Step(2);
    EXPECT_EQ(run.Rt().GetTime().TimeScale(), 1.0f);
    run.StepSeconds(DurationSec + 0.1);
    EXPECT_EQ(ends, 1);
}

TEST_F(FakeLoadingTest, EachBubbleLightsAtItsShareOfTheBar) {
    ASSERT_NE(screen, nullptr);
    const size_t n = screen->BubbleItems().size();
    ASSERT_GE(n, 2u);
    for (size_t lit = 0; lit <= n; ++lit) {
        // With n bubbles the bar has n + 1 equal shares. With four, for example, the second lights
        // at 2 / 5 = 0.4, and at 0.39 only one is lit.
        const float threshold = static_cast<float>(lit) / static_cast<float>(n + 1);
        for (float value : {threshold, threshold - 0.01f}) {
            // For no lit bubbles the lower value is -0.01, which is no progress value, and the
            // expected lit - 1 would wrap around because it is unsigned.
            if (value < 0) continue;
            screen->ChangeVisualLoad(value);
            size_t visible = 0;
            for (const auto& bubble : screen->BubbleItems()) visible += bubble->Owner().ActiveSelf() ? 1 : 0;
            // Exact comparison is right here, as the value is either a copy of the threshold or
            // 0.01 below it.
            EXPECT_EQ(visible, value == threshold ? lit : lit - 1) << "value " << value;
        }
    }
}

}  // namespace
