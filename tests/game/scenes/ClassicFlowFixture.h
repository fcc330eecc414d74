#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/shared/ScoreController.h"
#include "game/scenes/GameScenes.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "tests/support/Finger.h"
#include "tests/support/GameRun.h"

namespace Tests {

// The real game on a game run: the app's scenes, the home scene and its screens, played with a
// finger. Rewarded videos are reset after each case.
class ClassicFlowTest : public ::testing::Test {
protected:
    using DataManager = Common::BaseLogic::Managers::DataSystem::DataManager;
    using GameManager = Common::BaseLogic::Managers::MainSystem::GameManager;
    using StateGameEnum = Common::BaseLogic::Managers::MainSystem::StateGameEnum;
    using TypeGameEnum = Common::BaseLogic::Managers::MainSystem::TypeGameEnum;
    using GUIController = Common::BaseLogic::UISystem::GUIController;
    using LevelController = Common::GameLogic::DefaultMode::LevelSystem::LevelController;
    using ScoreController = Common::GameLogic::ScoreSystem::ScoreController;
    using FidgetModel = Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;
    using RewardedVideo = Common::BaseLogic::Managers::AdsSystem::RewardedVideo;

    static constexpr double HomeSceneTimeoutSec = 8.0;

    ClassicFlowTest() { Engine::Log::ClearCaptured(); }
    ~ClassicFlowTest() override { RewardedVideo::SetProvider({}); }

    // The app's scenes, opened on the home scene (as after an accepted policy).
    void BootHome() {
        Game::Scenes::RegisterGameScenes(run.Rt().Scenes());
        run.Rt().Scenes().LoadScene(GameManager::GAME_DEFAULT_MODE_SCENE_NAME);
        run.Step();
    }
    // A player who has won levels before (and so has seen the first daily-quest popup): the saved
    // counters L and S (and whatever `more` sets), then a fresh start of the app on them.
    void BootHomeWithProgress(int32_t lastLevel, int32_t lastLevelSecond, const std::function<void(DataManager&)>& more = {}) {
        BootHome();
        run.Step(2);
        DataManager& data = DataManager::Instance();
        ASSERT_TRUE(data.IsLoaded());
        data.SetIdLevel(lastLevel);
        for (int32_t i = 0; i < lastLevelSecond; ++i) data.LevelUpHelper();
        data.CompleteFirstDailyQuestShow();
        if (more) more(data);
        ASSERT_TRUE(data.Save());
        run.Restart();
        BootHome();
    }

    bool StepUntil(const std::function<bool()>& condition, double maxSec) {
        for (double waited = 0; waited < maxSec && !condition(); waited += GameRun::FrameSec) run.Step();
        return condition();
    }

    template <class T>
    T* Screen() {
        return GUIController::IsAwake() ? GUIController::Instance().FoundScreen<T>() : nullptr;
    }
    template <class T>
    bool Shown() {
        T* screen = Screen<T>();
        return screen && screen->IsShowed();
    }
    // The screen is shown and has finished appearing (its appear effect and OnShow are done).
    template <class T>
    bool WaitShown(double maxSec = HomeSceneTimeoutSec) {
        if (!StepUntil([this] { return Shown<T>(); }, maxSec)) return false;
        run.StepSeconds(0.3);
        return Shown<T>();
    }

    // Taps the named control of a screen once it can take the tap (it may still be sliding or
    // fading in); false when it never could.
    template <class T>
    bool TapWhenReady(const std::string& name, double maxSec = 3.0) {
        T* screen = Screen<T>();
        if (!screen) return false;
        const Engine::Handle<Engine::GameObject> root(&screen->Owner());
        auto node = [&]() -> const Engine::GameObject* { return root ? Finger::FindActive(*root.Get(), name) : nullptr; };
        if (!StepUntil([&] { return node() && finger.CanTap(*node()); }, maxSec)) return false;
        return finger.TapObject(*node());
    }

    // The win screen's next button, once it has faded in.
    bool TapNext() {
        auto* win = Screen<Common::BaseLogic::UISystem::GameScreen::ScreenWin>();
        if (!win) return false;
        run.StepSeconds(2.2);
        return win->NextLevelButton() && finger.TapObject(win->NextLevelButton()->Owner());
    }

    StateGameEnum State() { return GameManager::Instance().CurrentStateGame(); }
    TypeGameEnum Mode() { return GameManager::Instance().CurrentTypeGame(); }
    const std::string& Scene() { return run.Rt().Scenes().ActiveSceneName(); }
    DataManager& Data() { return DataManager::Instance(); }
    LevelController* Levels() { return run.World().FindObjectOfType<LevelController>(); }
    ScoreController* Score() { return run.World().FindObjectOfType<ScoreController>(); }

    bool WaitForPlay(double maxSec = HomeSceneTimeoutSec) {
        return StepUntil([this] { return GameManager::IsAwake() && State() == StateGameEnum::Game; }, maxSec);
    }
    // Waits for the reload through "loading" and the home scene's set-up to begin again.
    bool WaitForReload() {
        if (!StepUntil([this] { return Scene() == GameManager::LOADING_SCENE_NAME; }, 2.0)) return false;
        return StepUntil([this] { return Scene() == GameManager::GAME_DEFAULT_MODE_SCENE_NAME && Levels() && Levels()->CurrentFidgetModel(); },
                         HomeSceneTimeoutSec);
    }

    // Waits for a reload through "loading" into the named scene.
    bool WaitForReloadTo(const std::string& sceneName) {
        if (!StepUntil([this] { return Scene() == GameManager::LOADING_SCENE_NAME; }, 2.0)) return false;
        return StepUntil([this, sceneName] { return Scene() == sceneName && GameManager::Instance().CurrentStateGame() == StateGameEnum::Menu; },
                         HomeSceneTimeoutSec);
    }

    // The direction the board's up face looks at, in the world.
    Engine::Vector3 UpFaceDirection() {
        FidgetModel* board = finger.Board();
        return board ? board->GetTransform().Rotation() * Engine::Vector3(0.0f, 1.0f, 0.0f) : Engine::Vector3(0.0f);
    }

    // Pushes the joystick to (h, v) of its radius with a real finger and holds it until `done`
    // (checked every frame, at most maxFrames), then lifts the finger. False when the stick cannot
    // be touched or `done` never came.
    bool HoldJoystick(Engine::Joystick& joystick, float h, float v, const std::function<bool()>& done, int maxFrames) {
        const Engine::GameObject& base = joystick.Owner();
        if (!finger.CanTap(base)) return false;
        const Engine::Vector2 centre = base.GetRectTransform()->CanvasRect().Center();
        // Canvas y runs down: up on the stick is -y.
        const Engine::Vector2 pushed = centre + Engine::Vector2(h, -v) * joystick.Radius();
        finger.Down(centre);
        finger.MoveThrough({pushed});
        for (int frame = 0; frame < maxFrames && !done(); ++frame) run.Step();
        const bool reached = done();
        finger.Up(pushed);
        return reached;
    }
    // Turns the board over with the joystick pushed fully sideways: its up face ends turned away
    // from where it looked (within the 2 degrees a frame turns it).
    bool TurnBoardOverWithJoystick(Engine::Joystick& joystick) {
        const Engine::Vector3 start = UpFaceDirection();
        return HoldJoystick(joystick, 1.0f, 0.0f, [&] { return glm::dot(UpFaceDirection(), start) < -0.999f; }, 400);
    }

    GameRun run;
    Finger finger{run};
};

}  // namespace Tests
