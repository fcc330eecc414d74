/*
 * Tests the Free mode screen: its score caption and praise text, its delayed exit to the menu, and
 * the joystick that turns the board. Init takes the transform to turn and returns two effect
 * callbacks, while a separate hook on the screen reports turns. Joystick tests set the input axes,
 * step whole frames and measure how far the board's own axes moved, so the number of frames
 * stepped is part of each expected angle.
 */
#include "game/ui/screens/classic/ScreenGameFreeMode.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/Label.h"
#include "tests/game/ui/screens/GameScreensFixture.h"

namespace GameScreensTests {
namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;

class ScreenGameFreeModeTest : public GameScreensFixture {
protected:
    ScreenGameFreeModeTest() : screen(Create<ScreenGameFreeMode>("ScreenGameFreeMode")) {}

    void Init(Engine::Transform* target) {
        auto effects = screen->Init(target, Services(), [this] { ++menuLoads; });
        showMulti = effects.showMultiApproval;
        showAddScore = effects.showAddScoreEffect;
        // The rotation hook is a public member set apart from Init. Counting its calls shows in
        // how many frames the board was turned.
        screen->OnRotateModelAction = [this] { ++turns; };
    }

    ScreenGameFreeMode* screen;
    std::function<void(int32_t)> showMulti;
    std::function<void(int64_t, Engine::Vector3)> showAddScore;
    int menuLoads = 0;
    int turns = 0;
};

TEST_F(ScreenGameFreeModeTest, MadeClosedThenInitWiresTheScoreAndThePraise) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenGameFreeMode"), 0);
    EXPECT_EQ(ScaleOf(screen->ScoreTextPanel()), 0.0f);
    EXPECT_EQ(ScaleOf(screen->RotatePanel()), 0.0f);

    Init(board);
    EXPECT_EQ(screen->ScoreText(), "Score: 0");
    ASSERT_EQ(Registrations().size(), 1u);
    EXPECT_TRUE(Registrations()[0].second);
    Show(*screen);
    EXPECT_FLOAT_EQ(ScaleOf(screen->ScoreTextPanel()), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(screen->RotatePanel()), 1.0f);

    ASSERT_TRUE(showMulti);
    showMulti(3);
    ASSERT_NE(screen->ApprovalGroup(), nullptr);
    ASSERT_NE(screen->ApprovalGroup()->MultiText(), nullptr);
    EXPECT_EQ(screen->ApprovalGroup()->MultiText()->Text(), "x3");
    EXPECT_TRUE(screen->ApprovalGroup()->Panel()->ActiveSelf());

    score->AddLevelScore(true, Engine::Vector3(0.0f));
    EXPECT_EQ(screen->ScoreText(), "Score: " + std::to_string(score->CountLevelScore()));
}

TEST_F(ScreenGameFreeModeTest, MenuAndBackClickHideAndLeaveOnceAfterThreeTenths) {
    enum class Route { MenuButton, DeviceBack };
    for (const Route route : {Route::MenuButton, Route::DeviceBack}) {
        SCOPED_TRACE(route == Route::MenuButton ? "menu button" : "device back");
        // Leaving blocks the screen, so each route gets a new one, and the old one is removed with
        // time for its hide to end before the next pass.
        screen = Create<ScreenGameFreeMode>("ScreenGameFreeMode");
        menuLoads = 0;
        Init(board);
        Show(*screen);
        const long clicksBefore = Clicks();
        if (route == Route::MenuButton) Tap(*screen, "menuButton");  // down and up: two frames
        else Back();
        EXPECT_EQ(Clicks() - clicksBefore, 1);
        EXPECT_TRUE(screen->IsBlocked());
        Back();  // a second request on the way out is ignored
        // The menu load is due 0.3 s after the request. These 0.2 s fall short of it even with the
        // frames used by the input, and the next 0.15 s carry the total past it.
        run.StepSeconds(0.2);
        EXPECT_EQ(menuLoads, 0);
        run.StepSeconds(0.15);
        EXPECT_EQ(menuLoads, 1);
        EXPECT_LT(ScaleOf(screen->ScoreTextPanel()), 1.0f);  // closing
        // A further second would bring out a load queued by the ignored second request.
        run.StepSeconds(1.0);
        EXPECT_EQ(menuLoads, 1);
        EXPECT_EQ(Clicks() - clicksBefore, 1);
        EXPECT_EQ(ScaleOf(screen->RotatePanel()), 0.0f);
        controller->HideAndRemoveScreen<ScreenGameFreeMode>();
        run.StepSeconds(1.5);
    }
}

TEST_F(ScreenGameFreeModeTest, TheJoystickTurnsTheBoardAboutOneOfItsOwnAxesPerFrame) {
    const float diagonal = std::sqrt(0.5f);
    struct Case {
        const char* name;
        float h, v;
        float forwardTurnDeg, rightTurnDeg;  // how far the board's right and forward axes move
    };
    Show(*screen);
    // Turning about forward moves the right axis; turning about right moves the forward axis.
    for (const Case c : {Case{"full right, slightly up", 1.0f, 0.1f, 2.0f, 0.0f}, Case{"half left", -0.5f, 0.0f, 1.0f, 0.0f},
                         Case{"exactly 45 degrees", diagonal, diagonal, 0.0f, 2.0f * diagonal},
                         Case{"fully down", 0.0f, -1.0f, 0.0f, 2.0f}, Case{"centred", 0.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // A tilted start makes the board's axes differ from the world's. A turn about a world axis
        // would then move the axis that is expected to stay still.
        board->SetLocalRotation(Engine::QuaternionFromEuler({20.0f, 30.0f, 0.0f}));
        const Engine::Vector3 forward = board->Forward(), right = board->Right();
        Init(board);
        turns = 0;
        SetAxes(c.h, c.v);
        run.Step();
        // Centring the stick after the one measured frame keeps the push from leaking into later
        // frames.
        SetAxes(0.0f, 0.0f);
        EXPECT_NEAR(AngleDeg(board->Right(), right), c.forwardTurnDeg, 0.02f);
        EXPECT_NEAR(AngleDeg(board->Forward(), forward), c.rightTurnDeg, 0.02f);
        EXPECT_EQ(turns, c.forwardTurnDeg + c.rightTurnDeg > 0.0f ? 1 : 0);
        // The stick shows the push (kept within its reach).
        ASSERT_NE(screen->MoveJoystick(), nullptr);
        const Engine::Vector2 push(c.h, c.v);
        // A push longer than 1 is scaled back to the rim: (1, 0.1) has length 1.005 and is shown
        // as about (0.995, 0.0995). Shorter pushes are shown as they are.
        const Engine::Vector2 shown = glm::length(push) > 1.0f ? glm::normalize(push) : push;
        EXPECT_NEAR(screen->MoveJoystick()->StickPosition().x, shown.x, 1e-5f);
        EXPECT_NEAR(screen->MoveJoystick()->StickPosition().y, shown.y, 1e-5f);
    }
}

TEST_F(ScreenGameFreeModeTest, WithoutABoardTheJoystickTurnsNothing) {
    Show(*screen);
    Init(nullptr);
    SetAxes(1.0f, 0.0f);
    run.Step(3);
    EXPECT_EQ(turns, 0);

    // A board destroyed under the screen is the same as none.
    SetAxes(0.0f, 0.0f);
    Engine::Transform* doomed = &run.World().CreateObject("Doomed")->GetTransform();
    Init(doomed);
    run.World().Destroy(&doomed->Owner());
    run.Step();
    SetAxes(1.0f, 0.0f);
    run.Step(3);
    EXPECT_EQ(turns, 0);
}

TEST_F(ScreenGameFreeModeTest, AFullPushTurnsTwoDegreesEveryFrame) {
    Show(*screen);
    Init(board);
    board->SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
    const Engine::Vector3 right = board->Right();
    SetAxes(1.0f, 0.0f);
    // Ten frames at 2 degrees make 20 degrees and ten hook calls. The wider tolerance leaves room
    // for rounding that builds up over the repeated turns.
    run.Step(10);  // ten frames of 1/60 s
    EXPECT_NEAR(AngleDeg(board->Right(), right), 20.0f, 0.05f);
    EXPECT_EQ(turns, 10);
}

}  // namespace
}  // namespace GameScreensTests
