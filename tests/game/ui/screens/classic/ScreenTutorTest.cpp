/*
 * Follows the two-step tutorial laid over a running Free game. The function returned by Init marks
 * the first bubble press and swaps hint one for hint two; the first turn of the board then
 * completes the tutorial through the Free screen's rotation hook. That hook already has an owner
 * here, so the tests count its calls to see that the tutorial passes turns on and lets go
 * afterwards.
 */
#include "game/ui/screens/classic/ScreenTutor.h"

#include "engine/ui/CanvasGroup.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "tests/game/ui/screens/GameScreensFixture.h"

namespace GameScreensTests {
namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenTutor;

// A missing group reads as -1, which matches neither hidden (0) nor shown (1), so a hint that was
// not bound fails either check.
float AlphaOf(const Engine::CanvasGroup* group) { return group ? group->Alpha() : -1.0f; }

class ScreenTutorTest : public GameScreensFixture {
protected:
    // The tutorial over a Free game in play, as the Free start sets it up.
    void StartFreeGame() {
        free = Create<ScreenGameFreeMode>("ScreenGameFreeMode");
        ASSERT_NE(free, nullptr);
        free->Init(board, Services(), [this] { ++menuLoads; });
        // This hook is in place before the tutorial starts, so its count shows whether the
        // tutorial keeps or replaces it.
        free->OnRotateModelAction = [this] { ++earlierHookCalls; };
        Show(*free);
    }
    void StartTutor() {
        tutor = Create<ScreenTutor>("ScreenTutor");
        ASSERT_NE(tutor, nullptr);
        nextStep = tutor->Init([this] { ++completions; });
        Show(*tutor);
    }
    void Turn(int frames) {
        SetAxes(1.0f, 0.0f);
        run.Step(frames);
        SetAxes(0.0f, 0.0f);
        // The extra frame runs with the stick centred and turns nothing, so Turn(5) causes five
        // hook calls, not six.
        run.Step();
    }

    ScreenGameFreeMode* free = nullptr;
    ScreenTutor* tutor = nullptr;
    std::function<void()> nextStep;
    int completions = 0;
    int earlierHookCalls = 0;
    int menuLoads = 0;
};

TEST_F(ScreenTutorTest, HintOneUntilTheFirstPressThenHintTwoUntilTheFirstTurn) {
    StartFreeGame();
    tutor = Create<ScreenTutor>("ScreenTutor");
    ASSERT_NE(tutor, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenTutor"), 0);
    EXPECT_EQ(AlphaOf(tutor->TutorOne()), 0.0f);
    EXPECT_EQ(AlphaOf(tutor->TutorTwo()), 0.0f);
    nextStep = tutor->Init([this] { ++completions; });
    Show(*tutor);
    EXPECT_FLOAT_EQ(AlphaOf(tutor->TutorOne()), 1.0f);
    EXPECT_EQ(AlphaOf(tutor->TutorTwo()), 0.0f);

    ASSERT_TRUE(nextStep);
    nextStep();  // the first press
    nextStep();  // later presses change nothing
    run.StepSeconds(0.6);
    EXPECT_EQ(AlphaOf(tutor->TutorOne()), 0.0f);
    EXPECT_FLOAT_EQ(AlphaOf(tutor->TutorTwo()), 1.0f);
    EXPECT_TRUE(tutor->IsEndTutorOne());
    EXPECT_EQ(completions, 0);

    Turn(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tutor->IsEndTutorTwo());
    run.StepSeconds(0.6);
    EXPECT_EQ(AlphaOf(tutor->TutorTwo()), 0.0f);
    // Unhooked: further turns reach only the hook that was there before.
    Turn(5);
    EXPECT_EQ(completions, 1);
    // Both rounds of five frames count, so the earlier hook was also called while the tutorial was
    // listening.
    EXPECT_EQ(earlierHookCalls, 10);
}

TEST_F(ScreenTutorTest, TheHintsNeitherTakeTapsNorSwallowTheBack) {
    StartFreeGame();
    StartTutor();
    Tap(*free, "menuButton");
    run.StepSeconds(0.5);
    EXPECT_EQ(menuLoads, 1);

    // The device back reaches the Free game through the tutorial on top.
    free->ShowAnimation();
    tutor->BackButton();
    run.StepSeconds(0.5);
    EXPECT_EQ(menuLoads, 2);
}

TEST_F(ScreenTutorTest, WithoutAFreeGameTheSecondHintGoesAwayAndTheTutorialStaysUnfinished) {
    StartTutor();
    nextStep();
    // The second step needs a Free screen to listen to. Without one it warns, fades the hint and
    // never reports completion.
    EXPECT_EQ(Warnings("no Free game screen"), 1);
    run.StepSeconds(0.6);
    EXPECT_EQ(AlphaOf(tutor->TutorOne()), 0.0f);
    EXPECT_EQ(AlphaOf(tutor->TutorTwo()), 0.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(ScreenTutorTest, ATutorialGoneBeforeTheFirstTurnLeavesTheTurningWorking) {
    StartFreeGame();
    StartTutor();
    nextStep();
    // The tutorial is destroyed while waiting for a turn. The three turns that follow must reach
    // the earlier hook without completing a tutorial that is gone.
    run.World().Destroy(&tutor->Owner());
    run.Step();
    Turn(3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(earlierHookCalls, 3);
}

}  // namespace
}  // namespace GameScreensTests
