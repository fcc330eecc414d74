/*
 * Exercises the exit prompt's hold on the game clock: the time scale is 0 once the prompt has
 * opened and 1 after it closes or is destroyed. The fixture creates one prompt per test, and the
 * tests open it, leave it by a button, the device back or removal, then read the scale from the
 * runtime. The platform string decides whether the yes button also requests a quit.
 */
#include "game/ui/screens/ScreenMessageExit.h"

#include <functional>

#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace MenuScreensTests {
namespace {

using Common::BaseLogic::UISystem::MainScreen::ScreenMessageExit;

class ScreenMessageExitTest : public MenuScreensFixture {
protected:
    ScreenMessageExitTest() : prompt(Create<ScreenMessageExit>("ScreenMessageExit")) {}
    float TimeScale() { return run.Rt().GetTime().TimeScale(); }

    ScreenMessageExit* prompt;
};

TEST_F(ScreenMessageExitTest, OpenTheGameStandsStillAndEveryWayOutSetsTimeRunningAgain) {
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenMessageExit"), 0);
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"no", [this] { Tap(*prompt, "noButton"); }},
        {"close", [this] { Tap(*prompt, "closeButton"); }},
        {"device back", [this] { Back(); }},
    };
    for (const auto& [way, close] : ways) {
        // Half speed before the show separates a reset to 1 from a restore: putting the old scale
        // back would read 0.5 below.
        run.Rt().GetTime().SetTimeScale(0.5f);
        const long opened = Played("pop_soft");
        Show(*prompt, 0.5);
        EXPECT_EQ(TimeScale(), 0.0f) << way;
        EXPECT_EQ(Played("pop_soft"), opened + 1) << way;
        const long clicks = Clicks();
        close();
        EXPECT_FALSE(prompt->IsShowed()) << way;
        EXPECT_EQ(TimeScale(), 1.0f) << way << ": 1, not the scale from before the prompt";
        EXPECT_EQ(Clicks(), clicks + 1) << way;
    }
    EXPECT_FALSE(run.Rt().QuitRequested());
}

TEST_F(ScreenMessageExitTest, APromptClosedBeforeItFinishedAppearingNeverStopsTheGame) {
    controller->ShowScreen(*prompt, false);
    // Three frames leave the prompt still appearing; the full second after the close gives a late
    // pause time to show itself.
    run.Step(3);
    prompt->ClosePopup();
    run.StepSeconds(1.0);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(ScreenMessageExitTest, YesQuitsTheAppButOnlyClosesThePromptInABrowserTab) {
    run.Rt().App().Platform = "web";
    Show(*prompt, 0.5);
    Tap(*prompt, "yesButton");
    EXPECT_FALSE(run.Rt().QuitRequested());
    EXPECT_FALSE(prompt->IsShowed());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Clicks(), 1);

    run.Rt().App().Platform = "desktop";
    Show(*prompt, 0.5);
    Tap(*prompt, "yesButton");
    EXPECT_TRUE(run.Rt().QuitRequested());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(ScreenMessageExitTest, APromptDestroyedWhileOpenLeavesTheGameRunning) {
    Show(*prompt, 0.5);
    ASSERT_EQ(TimeScale(), 0.0f);
    // Nothing here closes the prompt first, so its teardown has to set time running.
    controller->RemoveScreen<ScreenMessageExit>();
    run.Step();
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace MenuScreensTests
