/*
 * Runs the Classic game screen against a real board, score counter and label pool supplied by the
 * fixture. Init registers the screen for score changes and returns a callback that floats a label
 * over a pressed point; the tests call that callback directly in place of a press. From there they
 * follow the captions, the opening and closing of the panels, the ways back to the menu and a
 * label's trip out of the pool and back. Scale, alpha and pool counts are sampled at chosen
 * moments, so the stepped durations have to match the animation lengths.
 */
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/screens/classic/PanelAddScore.h"
#include "tests/game/ui/screens/GameScreensFixture.h"

namespace GameScreensTests {
namespace {

using Common::BaseLogic::UISystem::GameScreen::PanelAddScore;
using Common::BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;

class ScreenGameDefaultModeTest : public GameScreensFixture {
protected:
    ScreenGameDefaultModeTest() : screen(Create<ScreenGameDefaultMode>("ScreenGameDefaultMode")) {}

    void Init(int32_t level, bool isBlockBack) {
        // Keeps the returned label callback for the tests to call, and counts requests for the
        // menu in menuLoads instead of loading a scene. Tests may call Init again on the same
        // screen, which replaces the stored callback.
        showAddScore = screen->Init(board, level, isBlockBack, Services(), [this] { ++menuLoads; });
        screen->InitTimer();
    }

    // The labels handed out under the screen, in the pool's order.
    std::vector<PanelAddScore*> ActiveLabels() {
        std::vector<PanelAddScore*> labels;
        // A label that has run its course is deactivated and kept for reuse, so the hierarchy
        // check leaves just the labels in use.
        for (PanelAddScore* label : run.World().FindObjectsOfType<PanelAddScore>())
            if (label->Owner().ActiveInHierarchy()) labels.push_back(label);
        return labels;
    }

    ScreenGameDefaultMode* screen;
    std::function<void(int64_t, Engine::Vector3)> showAddScore;
    int menuLoads = 0;
};

TEST_F(ScreenGameDefaultModeTest, InitCaptionsTheLevelAndAZeroScoreAndTheShowOpensLevelThenScore) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenGameDefaultMode"), 0);
    Init(7, false);
    EXPECT_EQ(screen->LevelText(), "Level 7");
    EXPECT_EQ(screen->ScoreText(), "Score: 0");
    ASSERT_EQ(Registrations().size(), 1u);
    // A registration entry pairs the listener with true when it is added and false when it is
    // removed.
    EXPECT_EQ(Registrations()[0], std::make_pair(static_cast<IScoreListener*>(screen), true));
    EXPECT_TRUE(showAddScore);
    EXPECT_EQ(ScaleOf(screen->LevelTextPanel()), 0.0f);
    EXPECT_EQ(ScaleOf(screen->ScoreTextPanel()), 0.0f);
    // Classic has no time limit: the bar stays empty.
    ASSERT_NE(screen->GetTimerViewer().TimerSlider(), nullptr);
    EXPECT_EQ(screen->GetTimerViewer().TimerSlider()->Value(), 0.0f);

    controller->ShowScreen(*screen, false);
    run.Step(2);  // OnShow comes one frame after the show
    EXPECT_FALSE(screen->IsBlocked());
    run.StepSeconds(0.2);  // the level panel opens first (0.25 s); the score panel waits for it
    EXPECT_GT(ScaleOf(screen->LevelTextPanel()), 0.0f);
    EXPECT_LT(ScaleOf(screen->LevelTextPanel()), 1.0f);
    EXPECT_EQ(ScaleOf(screen->ScoreTextPanel()), 0.0f);
    // About 0.3 s have now passed since the show, beyond the level panel's 0.25 s, so that panel
    // is full size and the score panel has begun to grow.
    run.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(ScaleOf(screen->LevelTextPanel()), 1.0f);
    EXPECT_GT(ScaleOf(screen->ScoreTextPanel()), 0.0f);
    run.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(ScaleOf(screen->ScoreTextPanel()), 1.0f);
    EXPECT_EQ(screen->GetTimerViewer().TimerSlider()->Value(), 0.0f);
}

TEST_F(ScreenGameDefaultModeTest, TheScoreCaptionFollowsTheLevelScoreUntilTheScreenIsDestroyed) {
    Init(3, false);
    Show(*screen);
    score->AddLevelScore(false, Engine::Vector3(0.0f));
    score->AddLevelScore(false, Engine::Vector3(0.0f));
    // The expected caption is built from the counter, so a change in points per press does not
    // break the test. The check that follows rules out a counter stuck at zero, which would match
    // the initial caption.
    EXPECT_EQ(screen->ScoreText(), "Score: " + std::to_string(score->CountLevelScore()));
    EXPECT_GT(score->CountLevelScore(), 0);

    // The listener address is taken while the screen is alive, because the removal entry is
    // compared after the object has been destroyed.
    IScoreListener* listener = screen;
    run.World().Destroy(&screen->Owner());
    run.Step();
    ASSERT_EQ(Registrations().size(), 2u);
    EXPECT_EQ(Registrations()[1], std::make_pair(listener, false));
    score->AddLevelScore(false, Engine::Vector3(0.0f));  // reaches no dead screen
}

TEST_F(ScreenGameDefaultModeTest, ASecondInitRegistersOnceAndOnlyTheLatestRegistration) {
    Init(1, false);
    Init(2, false);
    // The sequence is add, remove, add: the second Init withdraws the first registration before
    // making its own. Without the removal the same screen would be registered twice.
    ASSERT_EQ(Registrations().size(), 3u);
    EXPECT_TRUE(Registrations()[0].second);
    EXPECT_FALSE(Registrations()[1].second);
    EXPECT_TRUE(Registrations()[2].second);
    score->AddLevelScore(false, Engine::Vector3(0.0f));
    EXPECT_EQ(screen->ScoreText(), "Score: " + std::to_string(score->CountLevelScore()));
}

TEST_F(ScreenGameDefaultModeTest, BackIsBlockedOnTheFirstLevelOnlyAndLeavesOnce) {
    struct Case {
        bool isBlockBack;
        int clicks, loads;
    };
    // A blocked back gives no click and no menu load. An open one gives exactly one of each,
    // although Back is sent twice.
    for (const Case c : {Case{true, 0, 0}, Case{false, 1, 1}}) {
        SCOPED_TRACE(c.isBlockBack ? "first level" : "later level");
        ScreenGameDefaultMode* game = Create<ScreenGameDefaultMode>("ScreenGameDefaultMode");
        menuLoads = 0;
        const long clicksBefore = Clicks();
        // Init works on the screen member, so it has to point at this case's new screen before the
        // call.
        screen = game;
        Init(4, c.isBlockBack);
        Show(*screen);
        Back();
        Back();
        EXPECT_EQ(Clicks() - clicksBefore, c.clicks);
        EXPECT_EQ(menuLoads, c.loads);
        controller->HideAndRemoveScreen<ScreenGameDefaultMode>();
        run.StepSeconds(1.5);
    }
}

TEST_F(ScreenGameDefaultModeTest, TheMenuButtonLeavesAndIsHiddenWhereBackIsBlocked) {
    Init(1, true);
    Show(*screen);
    EXPECT_FALSE(screen->Owner().FindDeep("menuButton")->ActiveInHierarchy());

    // The same screen is set up again while on show, so the button's visibility has to follow the
    // latest Init and not the first one.
    Init(5, false);
    EXPECT_TRUE(screen->Owner().FindDeep("menuButton")->ActiveInHierarchy());
    const long clicksBefore = Clicks();
    Tap(*screen, "menuButton");
    EXPECT_EQ(Clicks() - clicksBefore, 1);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(ScreenGameDefaultModeTest, TheHideAnimationBlocksInputAndClosesThePanelsOnRealTime) {
    Init(2, false);
    Show(*screen);
    run.Rt().GetTime().SetTimeScale(0.0f);  // the game pauses as the level ends
    screen->HideAnimation();
    EXPECT_TRUE(screen->IsBlocked());
    // The game clock stands still during these 0.6 s. Panels animated on scaled time would keep
    // their full size, so reaching zero shows that they close on real time.
    run.StepSeconds(0.6);
    run.Rt().GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(ScaleOf(screen->LevelTextPanel()), 0.0f);
    EXPECT_EQ(ScaleOf(screen->ScoreTextPanel()), 0.0f);
    Back();  // on its way out the screen takes no back
    EXPECT_EQ(menuLoads, 0);
}

TEST_F(ScreenGameDefaultModeTest, PressesFloatALabelThatRisesFadesAndReturnsToThePool) {
    constexpr float BackAlpha = 0.9f;  // the pill behind the text, as the template draws it
    Init(2, false);
    Show(*screen);  // the label template loads with the first show
    ASSERT_TRUE(screen->PanelAddScoreTemplate().IsValid());
    struct Case {
        int64_t count;
        const char* text;
    };
    // The caption adds a plus to zero and above, while a negative count brings its own minus: 12
    // gives "+12", 0 gives "+0" and -5 gives "-5", not "+-5".
    for (const Case c : {Case{12, "+12"}, Case{0, "+0"}, Case{-5, "-5"}}) {
        SCOPED_TRACE(c.text);
        showAddScore(c.count, Engine::Vector3(0.0f));  // the board's centre: the canvas centre
        const std::vector<PanelAddScore*> labels = ActiveLabels();
        ASSERT_EQ(labels.size(), 1u);
        PanelAddScore& label = *labels[0];
        ASSERT_NE(label.ScoreText(), nullptr);
        EXPECT_EQ(label.ScoreText()->Text(), c.text);
        // Fully shown again, also when the copy is a reused one that faded out before.
        const Engine::Image* back = label.Owner().GetComponent<Engine::Image>();
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->GetColor().a, BackAlpha);
        EXPECT_FLOAT_EQ(label.ScoreText()->GetColor().a, 1.0f);
        EXPECT_TRUE(label.Owner().IsChildOf(&screen->Owner()));
        // Up and to the right of the pressed bubble (where the camera shows it: the canvas centre,
        // drawn above the banner zone), growing from nothing.
        const Engine::Vector2 start = label.Owner().GetRectTransform()->CanvasRect().Center();
        const Engine::Vector3 bubble = Engine::Camera::Main(run.World())->WorldToCanvasPoint(Engine::Vector3(0.0f), run.World().CanvasSize());
        EXPECT_NEAR(bubble.x, 360.0f, 0.5f);
        // Canvas y grows downwards, so subtracting 50 places the label higher. With the bubble at
        // x 360 the label starts at x 410, give or take half a unit.
        EXPECT_NEAR(start.x, bubble.x + 50.0f, 0.5f);
        EXPECT_NEAR(start.y, bubble.y - 50.0f, 0.5f);
        EXPECT_EQ(pool->UsedCount(), 1u);

        run.StepSeconds(0.6);  // grown most of the way, risen, fading
        EXPECT_GT(label.GetTransform().LocalScale().x, 0.5f);
        // The smaller y means the label has risen. The required rise of 10 units is multiplied by
        // the camera's view scale to become canvas units, with half a unit of tolerance.
        EXPECT_LT(label.Owner().GetRectTransform()->CanvasRect().Center().y, start.y - 10.0f * Engine::Camera::Main(run.World())->ViewScale() + 0.5f);
        EXPECT_LT(label.ScoreText()->GetColor().a, 1.0f);
        EXPECT_LT(back->GetColor().a, BackAlpha);
        // At 0.85 s in total the label has finished and is back in the pool. The next case
        // therefore finds one active label again and reuses this copy, faded colours included.
        run.StepSeconds(0.25);
        EXPECT_EQ(pool->UsedCount(), 0u);
        EXPECT_FALSE(label.Owner().ActiveSelf());
    }
    EXPECT_EQ(pool->PooledCount(), 1u);  // one label served every press
}

TEST_F(ScreenGameDefaultModeTest, TheLabelRunsOnRealTimeAndQuickPressesTakeMoreLabels) {
    Init(2, false);
    Show(*screen);
    run.Rt().GetTime().SetTimeScale(0.0f);
    showAddScore(1, Engine::Vector3(0.0f));
    showAddScore(1, Engine::Vector3(1.0f, 0.0f, 0.0f));
    // The first label is still in use when the second press comes, so the pool has to hand out
    // another one.
    EXPECT_EQ(pool->UsedCount(), 2u);
    // With the time scale at 0, labels on game time would still be in use after 0.8 s.
    run.StepSeconds(0.8);
    run.Rt().GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(pool->UsedCount(), 0u);
}

}  // namespace
}  // namespace GameScreensTests
