/*
 * Plays the home scene with simulated taps, device-back requests and stepped time, then checks
 * totals, screens and state for the effects of an action that might run twice or get lost. Four
 * parameterized suites build on one fixture, which can leave a Classic level one press short of
 * its win and can take a way out of a screen at once. Each suite boots the scene, acts at a chosen
 * moment inside a delay or fade, and steps on until late effects have had time to appear. Payment
 * is checked as a difference, so score and money are read before the winning press.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetGame.h"
#include "game/modes/classic/LevelProgress.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenTutor.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenMessageExit.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// Whatever the player does during the home scene's delays and fades, a won level is paid once, a
// game starts once and the menu answers the back request: the real scene, played with a finger.

namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using Common::BaseLogic::UISystem::GameScreen::ScreenTutor;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::LevelButton;
using Common::BaseLogic::UISystem::MainScreen::ScreenMessageExit;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;
using Common::GameLogic::DefaultMode::LevelSystem::LevelProgress;
using Common::GameLogic::DefaultMode::LevelSystem::LevelsConfig;
using Common::GameLogic::DefaultMode::MainSystem::FidgetGame;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;

// A line counts once however often it contains the text, because the comparison adds 0 or 1. The
// search is case-sensitive and covers whatever the log has captured so far.
int CountLogged(const std::string& part) {
    int n = 0;
    for (const auto& line : Engine::Log::Captured()) n += line.text.find(part) != std::string::npos;
    return n;
}

// The ways out of a screen a player has: a button on a screen, or the device's back.
enum class Route { TopBarBack, DeviceBack, GameScreenMenu, SelectionBack };

// Gives the parameter printers below readable text for a case. The switch has no default, so a
// compiler that warns about unhandled enumerators can point here when a Route is added.
const char* Name(Route route) {
    switch (route) {
        case Route::TopBarBack: return "the top bar's back";
        case Route::DeviceBack: return "the device's back";
        case Route::GameScreenMenu: return "the game screen's menu button";
        case Route::SelectionBack: return "the selection's back button";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

// OnePressFromTheWin has to come before PressTheLastBubble, because it sets the bubble the latter
// presses. The helpers that look things up return null or false when a screen is not there, so the
// test decides whether that is a failure.
class ExactlyOnceFlow : public Tests::ClassicFlowTest {
protected:
    // Takes the route at once (a button the finger can reach now, or one back request).
    bool Take(Route route) {
        // The button routes report whether the tap went through and do not wait for the button, so
        // a test can act at an exact moment. Using TapWhenReady here would move the action away
        // from that moment.
        switch (route) {
            case Route::TopBarBack: return TapNow<ScreenTop>("backButton");
            case Route::GameScreenMenu: return TapNow<ScreenGameDefaultMode>("menuButton");
            case Route::SelectionBack: return TapNow<ScreenSelectFree>("backButton");
            // A back request has no button to find, so the result is true without saying that a
            // screen reacted. The one step gives the scene a frame in which to handle it; the
            // tests check the effect themselves.
            case Route::DeviceBack:
                run.Rt().Input().EnqueueBack();
                run.Step();
                return true;
        }
        return false;
    }
    template <class T>
    bool TapNow(const std::string& name) {
        // Only an active node is looked for, so a missing screen and a hidden button both give
        // false instead of a tap on something the player cannot see.
        T* screen = Screen<T>();
        const Engine::GameObject* node = screen ? Tests::Finger::FindActive(screen->Owner(), name) : nullptr;
        return node && finger.TapObject(*node);
    }

    // A player past level 1, in a Classic level that is one press from its end.
    void OnePressFromTheWin() {
        // Progress starts with LastLevel at 1, which is why the tests expect exactly 2 after the
        // win. The helper returns void because the ASSERT macros leave a function without a value.
        BootHomeWithProgress(1, 0);
        ASSERT_TRUE(WaitShown<ScreenMenu>());
        ASSERT_TRUE(TapWhenReady<ScreenMenu>("playButton"));
        ASSERT_TRUE(WaitForPlay(2.0));
        ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(1.0));
        finger.SwipeRaisedRows();
        // Waits a little longer than the half-way turn lasts, so the facing bubbles are collected
        // from a board that has come to rest.
        run.StepSeconds(LevelProgress::HalfWayTurnDurationSec + 0.1);
        std::vector<BubbleItem*> raised = finger.RaisedFacingBubbles();
        ASSERT_FALSE(raised.empty());
        // Stops one short: with five raised bubbles it taps indexes 0 to 3 and leaves index 4 for
        // PressTheLastBubble.
        for (size_t i = 0; i + 1 < raised.size(); ++i) finger.Tap(*raised[i]);
        // Still being in Game shows that the taps above did not already win the level, so the next
        // press is the winning one.
        ASSERT_EQ(State(), StateGameEnum::Game);
        _last = raised.back();
    }
    void PressTheLastBubble() { finger.Tap(*_last); }

    LevelButton* Tile(int32_t index) {
        ScreenSelectFree* select = Screen<ScreenSelectFree>();
        if (!select) return nullptr;
        // Matches by the tile's own level index, so the order in which the screen lists its tiles
        // does not matter.
        for (LevelButton* tile : select->LevelButtons())
            if (tile->IndexLevel() == index) return tile;
        return nullptr;
    }

    // Points to a bubble of the current board and does not own it; null until OnePressFromTheWin
    // has run through.
    BubbleItem* _last = nullptr;
};

// ---- a won level is paid whichever way the player tries to leave before its win screen ----------

struct LeaveDuringWinDelay {
    Route route;
    double afterLastPressSec;  // within FidgetGame::WinDelaySec
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it, so it must stay
// in the same namespace as the struct. Without it a failing case would show raw bytes.
void PrintTo(const LeaveDuringWinDelay& c, std::ostream* os) { *os << Name(c.route) << " " << c.afterLastPressSec << " s after the last press"; }

// The fixture is already a GoogleTest fixture, so only WithParamInterface is added; TestWithParam
// would bring in a second Test base.
class LeavingBeforeTheWinScreen : public ExactlyOnceFlow, public ::testing::WithParamInterface<LeaveDuringWinDelay> {};

TEST_P(LeavingBeforeTheWinScreen, StillShowsTheWinScreenAndItsNextPaysTheLevelOnce) {
    const LeaveDuringWinDelay c = GetParam();
    OnePressFromTheWin();
    // Both totals are read before the winning press, so whatever the win adds shows up as a
    // difference.
    const int64_t score = Data().Score(), money = Data().Money();
    PressTheLastBubble();
    ASSERT_EQ(State(), StateGameEnum::Pause) << "the level is won";
    // The level count moves on with the press itself, before the win screen is open.
    ASSERT_EQ(Data().LastLevel(), 2);
    // The reward is taken while the score counter still holds this level. It must be above zero,
    // or paying nothing, once or twice would look the same; with 7 points on a total of 10, once
    // gives 17 and twice gives 24.
    const int64_t reward = Score()->CountLevelScore();
    ASSERT_GT(reward, 0);

    run.StepSeconds(c.afterLastPressSec);
    ASSERT_TRUE(Take(c.route)) << "the way out is there to take";
    ASSERT_TRUE(WaitShown<ScreenWin>(2.0)) << "the won level's win screen opens";
    EXPECT_EQ(Scene(), "game_universal") << "no reload behind it";
    // The Next button is tapped below without a readiness wait, so the win screen gets this time
    // first.
    run.StepSeconds(2.2);
    ScreenWin* win = Screen<ScreenWin>();
    ASSERT_TRUE(win->NextLevelButton() && finger.TapObject(win->NextLevelButton()->Owner()));
    // Totals are compared after the reload, so a second payment made on the way out would be
    // included.
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Data().Score(), score + reward);
    EXPECT_EQ(Data().Money(), money + reward);
    EXPECT_EQ(Data().LastLevel(), 2) << "counted once";
}

// Three routes, each taken right after the press and 0.4 s later. SelectionBack is left out
// because its button belongs to the Free selection, which this test does not open.
INSTANTIATE_TEST_SUITE_P(Cases, LeavingBeforeTheWinScreen,
                         ::testing::Values(LeaveDuringWinDelay{Route::TopBarBack, 0.0}, LeaveDuringWinDelay{Route::TopBarBack, 0.4},
                                           LeaveDuringWinDelay{Route::DeviceBack, 0.0}, LeaveDuringWinDelay{Route::DeviceBack, 0.4},
                                           LeaveDuringWinDelay{Route::GameScreenMenu, 0.0},
                                           LeaveDuringWinDelay{Route::GameScreenMenu, 0.4}));

// ---- a won level is paid once even when the run ends before its win screen pays it -------------

struct RunEndsAfterTheWin {
    const char* when;
    double afterLastPressSec;
    bool tapNextFirst;  // the win screen paid before the run ended
};

void PrintTo(const RunEndsAfterTheWin& c, std::ostream* os) { *os << c.when; }

class EndingTheRunAfterTheWin : public ExactlyOnceFlow, public ::testing::WithParamInterface<RunEndsAfterTheWin> {};

TEST_P(EndingTheRunAfterTheWin, PaysTheLevelOnceAcrossRestarts) {
    const RunEndsAfterTheWin c = GetParam();
    OnePressFromTheWin();
    const int64_t score = Data().Score(), money = Data().Money();
    PressTheLastBubble();
    const int64_t reward = Score()->CountLevelScore();
    ASSERT_GT(reward, 0);
    // From the winning press until payment the reward sits in BankedLevelReward. That is what lets
    // a later start pay it if the run ends first.
    EXPECT_EQ(Data().BankedLevelReward(), reward) << "the won level's reward is kept with the level count";
    run.StepSeconds(c.afterLastPressSec);
    if (c.tapNextFirst) {
        ASSERT_TRUE(WaitShown<ScreenWin>(2.0));
        run.StepSeconds(2.2);
        ScreenWin* win = Screen<ScreenWin>();
        ASSERT_TRUE(win->NextLevelButton() && finger.TapObject(win->NextLevelButton()->Owner()));
        // One frame passes and the run then ends without waiting for the reload, so payment and
        // clearing the bank must both be done by here.
        run.Step();
        EXPECT_EQ(Data().BankedLevelReward(), 0) << "paid and no longer kept";
    }
    // The first start pays a reward that is still banked, or adds nothing if Next already paid it.
    // The second start shows that the cleared bank was saved too: a leftover would raise the total
    // from score + reward to score + 2 * reward.
    for (int start = 1; start <= 2; ++start) {
        run.Restart();
        // Boots without setting any progress, so the values checked below come from what the
        // earlier run stored.
        BootHome();
        run.Step(2);
        ASSERT_TRUE(Data().IsLoaded());
        EXPECT_EQ(Data().Score(), score + reward) << "start " << start;
        EXPECT_EQ(Data().Money(), money + reward) << "start " << start;
        EXPECT_EQ(Data().LastLevel(), 2) << "counted once";
        EXPECT_EQ(Data().BankedLevelReward(), 0);
    }
}

// The first two cases end with the reward still banked, so the next start has to pay it; in the
// third the win screen has paid and the next start must not.
INSTANTIATE_TEST_SUITE_P(Cases, EndingTheRunAfterTheWin,
                         ::testing::Values(RunEndsAfterTheWin{"the run ends during the delay before the win screen", 0.2, false},
                                           RunEndsAfterTheWin{"the run ends on the win screen, after a save", 1.8, false},
                                           RunEndsAfterTheWin{"the run ends after Next paid", 0.0, true}));

// ---- one Free game per selection, however many tiles the finger reaches while it fades ---------

struct SecondTapDuringFade {
    // Index of the Free board tapped second; 0 means the first tile again.
    int32_t secondTile;
    double afterFirstSec;  // within the selection's 0.2 s fade
};

void PrintTo(const SecondTapDuringFade& c, std::ostream* os) { *os << "tile " << c.secondTile << " " << c.afterFirstSec << " s after the first"; }

class TappingDuringTheSelectionsFade : public ExactlyOnceFlow, public ::testing::WithParamInterface<SecondTapDuringFade> {};

TEST_P(TappingDuringTheSelectionsFade, StartsOnlyTheFirstBoard) {
    const SecondTapDuringFade c = GetParam();
    BootHomeWithProgress(1, 0);  // the tutorial is still to do, so a Free start makes its screen
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton"));
    ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0));
    const LevelsConfig config = LevelsConfig::Load(run.Rt().GetResources());
    const auto& boards = config.FreeLevelsData();
    ASSERT_GT(boards.size(), static_cast<size_t>(c.secondTile));
    // The two types have to differ, or the final type check could not tell which board was
    // started.
    ASSERT_NE(boards[0].FidgetType(), boards[1].FidgetType());
    LevelButton* first = Tile(0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(finger.TapObject(first->Owner()));
    // The mode changes with the first tap, while the selection may still be fading.
    ASSERT_EQ(Mode(), TypeGameEnum::FreeMode);

    run.StepSeconds(c.afterFirstSec);
    bool tapped = false;
    // The second tap is optional: the tile may be gone or out of the finger's reach by now, and
    // both outcomes must end in the same game. The flag only chooses the failure message.
    if (LevelButton* second = Tile(c.secondTile); second && finger.CanTap(second->Owner())) tapped = finger.TapObject(second->Owner());
    run.StepSeconds(1.5);
    EXPECT_EQ(Levels()->CurrentFidgetType(), boards[0].FidgetType()) << (tapped ? "the second tap reached a tile" : "no second tap");
    // A count of zero also results from text that is never logged, so this string must stay in
    // step with the message it looks for.
    EXPECT_EQ(CountLogged("created twice"), 0);
    EXPECT_TRUE(Shown<ScreenGameFreeMode>());
    EXPECT_TRUE(Shown<ScreenTutor>());
    EXPECT_EQ(State(), StateGameEnum::Game);
}

// Tapping tile 0 twice leads to the same board type either way, so in that case the type check
// cannot reveal a second start and the log count has to.
INSTANTIATE_TEST_SUITE_P(Cases, TappingDuringTheSelectionsFade,
                         ::testing::Values(SecondTapDuringFade{1, 0.0}, SecondTapDuringFade{1, 0.1}, SecondTapDuringFade{1, 0.15},
                                           SecondTapDuringFade{0, 0.05}));

// ---- the menu takes the back request as soon as it is back ---------------------------------------

struct BackAfterTheSelection {
    Route wayBack;
    // Time from the return to the menu until the device's back is requested.
    double afterReturnSec;
};

void PrintTo(const BackAfterTheSelection& c, std::ostream* os) { *os << "back by " << Name(c.wayBack) << ", device back " << c.afterReturnSec << " s later"; }

class BackOnTheMenuAfterTheSelection : public ExactlyOnceFlow, public ::testing::WithParamInterface<BackAfterTheSelection> {};

TEST_P(BackOnTheMenuAfterTheSelection, OpensTheExitPromptAtOnce) {
    const BackAfterTheSelection c = GetParam();
    BootHomeWithProgress(1, 0, [](DataManager& data) { data.FinishTutor(); });
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton"));
    ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0));
    ASSERT_TRUE(Take(c.wayBack));
    // Checked with Shown and not WaitShown: the menu must already have replaced the selection when
    // Take returns.
    ASSERT_TRUE(Shown<ScreenMenu>());
    ASSERT_FALSE(Shown<ScreenSelectFree>());

    run.StepSeconds(c.afterReturnSec);
    run.Rt().Input().EnqueueBack();
    // The prompt has 0.3 s to appear, which limits how long the menu may leave the request
    // unanswered.
    run.StepSeconds(0.3);
    EXPECT_TRUE(Shown<ScreenMessageExit>()) << "the back request asks whether to quit";
    EXPECT_EQ(Scene(), "game_universal");
}

// Covers the three ways out of the selection, each with no delay and with a short one.
// GameScreenMenu does not apply, since no Classic game is opened here.
INSTANTIATE_TEST_SUITE_P(Cases, BackOnTheMenuAfterTheSelection,
                         ::testing::Values(BackAfterTheSelection{Route::TopBarBack, 0.0}, BackAfterTheSelection{Route::TopBarBack, 0.1},
                                           BackAfterTheSelection{Route::DeviceBack, 0.0}, BackAfterTheSelection{Route::DeviceBack, 0.2},
                                           BackAfterTheSelection{Route::SelectionBack, 0.0},
                                           BackAfterTheSelection{Route::SelectionBack, 0.5}));

}  // namespace
