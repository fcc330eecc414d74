#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeGame.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/arcade/LevelController.h"
#include "game/ui/screens/arcade/PopupEndTime.h"
#include "game/ui/screens/arcade/ScreenFailArcadeMode.h"
#include "game/ui/screens/arcade/ScreenGameArcadeMode.h"
#include "game/ui/screens/arcade/ScreenMenuArcadeMode.h"
#include "game/ui/screens/arcade/ScreenWinArcadeMode.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// Arcade played through the real arcade scene with a finger: the menu, a won level with its spin,
// decoys, the extra-time offer, the fail screen and the payout.

namespace {

using Common::BaseLogic::UISystem::GameScreen::PopupEndTime;
using Common::BaseLogic::UISystem::GameScreen::ScreenFailArcadeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenGameArcadeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenWinArcadeMode;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenuArcadeMode;
using ArcadeLevels = Common::GameLogic::ArcadeMode::LevelSystem::LevelController;
using Common::GameLogic::ArcadeMode::ObjectSystem::BubbleArcadeItem;

class ArcadeFlow : public Tests::ClassicFlowTest {
protected:
    void BootArcade() {
        Game::Scenes::RegisterGameScenes(run.Rt().Scenes());
        run.Rt().Scenes().LoadScene(GameManager::GAME_ARCADE_MODE_SCENE_NAME);
        run.Step();
    }
    ArcadeLevels* Arcade() { return run.World().FindObjectOfType<ArcadeLevels>(); }
    std::vector<BubbleArcadeItem*> Raised(bool isSuccess) {
        std::vector<BubbleArcadeItem*> out;
        if (Arcade() && Arcade()->CurrentFidgetModel())
            for (BubbleArcadeItem* b : Arcade()->CurrentFidgetModel()->Bubbles())
                if (b->IsSuccess() == isSuccess && b->CanPop() && b->IsRaisedShown()) out.push_back(b);
        return out;
    }
    void Tap(const BubbleArcadeItem& bubble) {
        Engine::Vector3 point;
        ASSERT_TRUE(Engine::Camera::Main()->WorldToCanvasPoint(bubble.GetTransform().TransformPoint({0.0f, 0.15f, 0.0f}), run.World().CanvasSize(), point));
        finger.Down({point.x, point.y});
        finger.Up({point.x, point.y});
    }
    bool Play() { return WaitShown<ScreenMenuArcadeMode>() && TapWhenReady<ScreenMenuArcadeMode>("playButton") && WaitForPlay(2.0); }
    void PressRoundTargets() {
        for (BubbleArcadeItem* b : Raised(true)) Tap(*b);
    }
    // Presses targets round by round (waiting out each spin) until the level ends.
    void WinLevel() {
        for (int round = 0; round < 20 && State() == StateGameEnum::Game; ++round) {
            PressRoundTargets();
            run.StepSeconds(ArcadeLevels::SpinDurationSec + 0.1);
        }
    }
};

TEST_F(ArcadeFlow, MenuShowsLevelRecordTimeAndRounds) {
    BootArcade();
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    run.StepSeconds(1.5);
    auto* menu = Screen<ScreenMenuArcadeMode>();
    EXPECT_EQ(menu->Panels().LevelText(), "Level 1");
    EXPECT_EQ(menu->Panels().RecordText(), "");  // no record before the first win
    EXPECT_EQ(menu->Panels().TimerText(), std::to_string(Arcade()->TimeLevel()));
    EXPECT_EQ(static_cast<int32_t>(menu->Panels().Progress().Parts().size()), Arcade()->CountRound());
    EXPECT_EQ(State(), StateGameEnum::Menu);
    EXPECT_FALSE(Arcade()->HasTimer());
}

}  // namespace
