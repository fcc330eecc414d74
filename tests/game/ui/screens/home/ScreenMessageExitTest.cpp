/*
 * Checks that the exit prompt stops game time while open, sets it running again however it goes
 * away, and saves before leaving. What yes does depends on the platform string: the desktop run
 * requests a quit, while the web run shows a resting screen that keeps the game stopped until
 * resumed. The tests read the time scale, the write count and the click count around each press.
 */
#include "game/ui/screens/home/ScreenMessageExit.h"

#include "game/ui/screens/home/ScreenRest.h"

#include <functional>

#include "engine/ui/Image.h"

#include "tests/game/ui/screens/MenuScreensFixture.h"

namespace MenuScreensTests {
namespace {

using Common::BaseLogic::UISystem::MainScreen::ScreenMessageExit;
using Common::BaseLogic::UISystem::MainScreen::ScreenRest;

class ScreenMessageExitTest : public MenuScreensFixture {
protected:
    ScreenMessageExitTest() : prompt(Create<ScreenMessageExit>("ScreenMessageExit")) {}
    float TimeScale() { return run.Rt().GetTime().TimeScale(); }

    ScreenMessageExit* prompt;
};

TEST_F(ScreenMessageExitTest, OpenTheGameStandsStillAndEveryWayOutSetsTimeRunningAgain) {
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Warnings("Screen ScreenMessageExit"), 0);
    // No is the card's one close control (no second close button on it).
    EXPECT_EQ(prompt->Owner().FindDeep("closeButton"), nullptr);
    // Each way out is a function, so the same checks run for both; they reuse one prompt, which
    // must therefore open again after being closed.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"no", [this] { Tap(*prompt, "noButton"); }},
        {"device back", [this] { Back(); }},
    };
    for (const auto& [way, close] : ways) {
        // A scale of 0.5 tells a reset to 1 from a return to the earlier value; starting from 1
        // would not show the difference.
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
    // Three frames are too few for the prompt to finish appearing. The second stepped after
    // closing would bring out a pause that was still on its way.
    run.Step(3);
    prompt->ClosePopup();
    run.StepSeconds(1.0);
    EXPECT_EQ(TimeScale(), 1.0f);
}

// The card hides nothing of itself and shows nothing of the menu through it.
TEST_F(ScreenMessageExitTest, TheCardIsOpaque) {
    Engine::GameObject* panel = prompt->Owner().FindDeep("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<Engine::Image>(), nullptr);
    EXPECT_EQ(panel->GetComponent<Engine::Image>()->GetColor().a, 1.0f);
}

TEST_F(ScreenMessageExitTest, YesSavesAndQuitsTheApp) {
    run.Rt().App().Platform = "desktop";
    Show(*prompt, 0.5);
    data->AddMoney(5);  // a change whose deferred write is still a second away
    // Read after AddMoney, so the one extra write has to come from pressing yes and not from the
    // change itself.
    const int writes = data->WriteCount();
    Tap(*prompt, "yesButton");
    EXPECT_TRUE(run.Rt().QuitRequested());
    EXPECT_EQ(data->WriteCount(), writes + 1) << "saved before the run ends";
    EXPECT_FALSE(data->IsDataDirty());
    EXPECT_EQ(Clicks(), 1);
}

// A browser tab cannot close itself: yes saves, the prompt goes and the resting screen covers the
// game, which stands still until resume (or the device's back) brings it back where it was.
TEST_F(ScreenMessageExitTest, YesInABrowserTabSavesAndRestsUntilResume) {
    run.Rt().App().Platform = "web";
    const std::pair<const char*, std::function<void(ScreenRest&)>> resumes[] = {
        {"resume", [this](ScreenRest& rest) { Tap(rest, "resumeButton"); }},
        {"device back", [this](ScreenRest&) { Back(); }},
    };
    for (const auto& [way, resume] : resumes) {
        // The second round shows the prompt again, so resuming must have left both it and the time
        // scale ready for another use.
        Show(*prompt, 0.5);
        data->AddMoney(5);  // a change whose deferred write is still a second away
        const int writes = data->WriteCount();
        const long clicks = Clicks();
        Tap(*prompt, "yesButton");
        EXPECT_EQ(data->WriteCount(), writes + 1) << way << ": saved at once";
        EXPECT_FALSE(data->IsDataDirty()) << way << ": nothing left unsaved";
        // The save is checked before this wait and the resting screen after it, which gives that
        // screen time to come up.
        run.StepSeconds(0.5);
        EXPECT_FALSE(run.Rt().QuitRequested()) << way;
        EXPECT_FALSE(prompt->IsShowed()) << way;
        ScreenRest* rest = controller->FoundScreen<ScreenRest>();
        ASSERT_NE(rest, nullptr) << way;
        EXPECT_TRUE(rest->IsShowed()) << way;
        EXPECT_EQ(controller->TopmostShownScreen(), rest) << way << ": nothing lies over it";
        EXPECT_EQ(TimeScale(), 0.0f) << way << ": the game stands still while resting";
        EXPECT_EQ(Warnings("Screen ScreenRest"), 0) << way;
        ASSERT_NE(rest->Owner().FindDeep("resumeButton"), nullptr);

        resume(*rest);
        run.StepSeconds(0.5);
        EXPECT_FALSE(rest->IsShowed()) << way;
        EXPECT_EQ(TimeScale(), 1.0f) << way;
        // Two clicks from one starting count: one for yes and one for resuming, by button or by
        // back.
        EXPECT_EQ(Clicks(), clicks + 2) << way << ": yes and the way back each click once";
    }
}

TEST_F(ScreenMessageExitTest, APromptDestroyedWhileOpenLeavesTheGameRunning) {
    Show(*prompt, 0.5);
    ASSERT_EQ(TimeScale(), 0.0f);
    // No button is pressed here, so the prompt's own removal has to set the time scale back to 1.
    // Otherwise the game would stay stopped with nothing left to close.
    controller->RemoveScreen<ScreenMessageExit>();
    run.Step();
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace
}  // namespace MenuScreensTests
