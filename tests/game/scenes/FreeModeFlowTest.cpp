/*
 * Plays Free mode from the menu to a chosen board and back with simulated taps and joystick moves,
 * checking bubbles, score, hints and saved data along the way. The fixture's helpers build on each
 * other: AtTheMenu boots the scene, OpenFirstFreeBoard needs the menu it leaves, and pressing or
 * turning needs the board that opens. Expected scores and board types are read from the same
 * configuration the resources supply, not written into the tests. Where saving matters, the run is
 * restarted and booted again before the values are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/storage/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetGame.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenTutor.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// Free mode played through the real home scene: chosen from the selection, turned with the
// joystick, pressed face against face, scored with the multiplier, left with its points paid.

namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using Common::BaseLogic::UISystem::GameScreen::ScreenTutor;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::LevelButton;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::LevelsConfig;
using Common::GameLogic::DefaultMode::MainSystem::FidgetGame;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using Common::GameLogic::ScoreSystem::ScoreBonusConfig;

class FreeModeFlow : public Tests::ClassicFlowTest {
protected:
    // A player past the first level, at the menu.
    void AtTheMenu(bool tutorDone) {
        // The callback edits the player data as part of the boot, so the tutorial is already
        // finished or still open when the menu appears.
        BootHomeWithProgress(1, 0, [tutorDone](DataManager& data) {
            if (tutorDone) data.FinishTutor();
        });
        ASSERT_TRUE(WaitShown<ScreenMenu>());
    }
    // The menu's Free button, then the first board of the selection.
    void OpenFirstFreeBoard() {
        ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton"));
        ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0));
        const std::vector<LevelButton*> tiles = Screen<ScreenSelectFree>()->LevelButtons();
        // Picks the tile by its level index, not by its place in the list, which need not follow
        // the board order.
        auto first = std::find_if(tiles.begin(), tiles.end(), [](LevelButton* t) { return t->IndexLevel() == 0; });
        ASSERT_NE(first, tiles.end());
        ASSERT_FALSE((*first)->IsLock()) << "the first Free board is open";
        ASSERT_TRUE(finger.TapObject((*first)->Owner()));
        // The mode is expected to change with the tap itself, while the game screen gets up to a
        // second to show.
        ASSERT_EQ(Mode(), TypeGameEnum::FreeMode);
        ASSERT_TRUE(WaitShown<ScreenGameFreeMode>(1.0));
    }
    Engine::Joystick* FreeJoystick() {
        ScreenGameFreeMode* screen = Screen<ScreenGameFreeMode>();
        return screen ? screen->MoveJoystick() : nullptr;
    }
    // The bubble on the far face directly behind `bubble`.
    BubbleItem* TwinOf(const BubbleItem& bubble) {
        // Turns the bubble's local down axis into world space, so behind stays correct after the
        // board has been rotated.
        const Engine::Vector3 behind = bubble.GetTransform().Rotation() * Engine::Vector3(0.0f, -1.0f, 0.0f);
        BubbleItem* best = nullptr;
        float bestOff = std::numeric_limits<float>::max();
        for (BubbleItem* other : finger.Board()->Bubbles()) {
            if (!other || other == &bubble) continue;
            const Engine::Vector3 d = other->GetTransform().Position() - bubble.GetTransform().Position();
            // Splits the offset into depth along that axis and sideways distance. With no
            // rotation, a bubble at (0, 0.5, 0) and another at (0, -0.5, 0) give along 1 and off
            // 0, a match; a neighbour at (1, 0.5, 0) gives along 0 and is passed over.
            const float along = glm::dot(d, behind);
            const float off = glm::length(d - along * behind);
            if (along > 0.0f && along < 2.0f && off < bestOff) {
                bestOff = off;
                best = other;
            }
        }
        // The best candidate still has to be almost exactly in line. Without this limit a bubble
        // with nothing behind it would be paired with some neighbour of its missing twin.
        return best && bestOff < 0.05f ? best : nullptr;
    }
    // Taps the next raised bubble on the near face; the score it added.
    int64_t PressOne() {
        // The level score adds up over presses, so the gain is a difference. With no raised bubble
        // in reach the result is -1, which makes a check for more than zero fail just as a press
        // without points does.
        const int64_t before = Score()->CountLevelScore();
        const std::vector<BubbleItem*> raised = finger.RaisedFacingBubbles();
        if (raised.empty()) return -1;
        finger.Tap(*raised.front());
        return Score()->CountLevelScore() - before;
    }
    // Takes the hint as a member function pointer so both hints share one reading. A missing group
    // gives -1, which lies outside the alpha range and so fails checks for shown and for hidden
    // alike. The tutorial screen must exist when this is called.
    float HintAlpha(Engine::CanvasGroup* (ScreenTutor::*hint)() const) {
        const Engine::CanvasGroup* group = (Screen<ScreenTutor>()->*hint)();
        return group ? Engine::CanvasGroup::EffectiveAlpha(group->Owner()) : -1.0f;
    }
};

TEST_F(FreeModeFlow, TheChosenBoardShowsItsRaisedFaceAndEachPressPushesItsTwinBackOut) {
    AtTheMenu(true);
    OpenFirstFreeBoard();
    EXPECT_EQ(State(), StateGameEnum::Game);
    EXPECT_EQ(Levels()->CurrentFidgetType(), LevelsConfig::Load(run.Rt().GetResources()).FreeLevelsData().front().FidgetType());
    EXPECT_FALSE(Shown<ScreenMenu>());
    EXPECT_FALSE(Shown<ScreenSelectFree>());
    std::vector<BubbleItem*> raised = finger.RaisedFacingBubbles();
    ASSERT_FALSE(raised.empty());
    // Equal counts mean that no bubble on the near face starts pressed in.
    EXPECT_EQ(raised.size(), finger.FacingBubbles().size()) << "the face toward the player starts raised";

    BubbleItem* bubble = raised.front();
    // The twin is found before the press and kept, so the same bubble can be recognised after the
    // board has turned.
    BubbleItem* twin = TwinOf(*bubble);
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->CanPop()) << "the face behind starts pressed in";
    finger.Tap(*bubble);
    // Gives the press time to take effect on both faces before their states are read.
    run.StepSeconds(0.5);
    EXPECT_FALSE(bubble->CanPop());
    EXPECT_TRUE(twin->CanPop()) << "pressing a bubble pushes its twin back out";
    EXPECT_EQ(Score()->CountLevelScore(), 1);

    Engine::Joystick* joystick = FreeJoystick();
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(TurnBoardOverWithJoystick(*joystick)) << "the joystick turns the board over";
    EXPECT_NEAR(run.Rt().Input().GetAxis("Horizontal"), 0.0f, 1e-6f) << "the stick lets go";
    raised = finger.RaisedFacingBubbles();
    // The far face started pressed in and one bubble was pressed on the near one, so exactly one
    // can be raised here, and it must be the twin.
    ASSERT_EQ(raised.size(), 1u) << "the other face shows only the twin that came back out";
    EXPECT_EQ(raised.front(), twin);
}

TEST_F(FreeModeFlow, TheFirstPressCountsTheGameOnceAndLeavingPaysItsPoints) {
    AtTheMenu(true);
    // Read before the board opens, with 0 standing in when the setting has not been stored yet.
    const int freeGamesBefore = run.Rt().GetSettings().GetInt("FreeMode", 0);
    OpenFirstFreeBoard();
    // Five presses, yet the game counter below may rise by only 1; counting on every press would
    // give 5.
    for (int i = 0; i < 5; ++i) ASSERT_GT(PressOne(), 0);
    EXPECT_EQ(run.Rt().GetSettings().GetInt("FreeMode", 0), freeGamesBefore + 1) << "one Free game counted, on its first press";
    const auto& used = Data().PlayerData().HelperAchievementUseFidget;
    // Counts how often this board's type occurs in the list, so a repeated entry fails as well as
    // a missing one.
    EXPECT_EQ(std::count(used.begin(), used.end(), Levels()->CurrentFidgetType()), 1) << "the board type is noted once";

    // Taken before leaving, because the reload ends the game these points belong to.
    const int64_t points = Score()->CountLevelScore();
    ASSERT_GT(points, 0);
    const int64_t score = Data().Score(), money = Data().Money();
    ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton"));
    run.Rt().Input().EnqueueBack();  // a second way back right after the first pays nothing more
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Mode(), TypeGameEnum::DefaultMode);
    EXPECT_EQ(Data().Score(), score + points);
    EXPECT_EQ(Data().Money(), money + points);
    ASSERT_TRUE(WaitShown<ScreenMenu>());

    // A fresh run that sets no progress of its own shows that the payment reached storage and is
    // not added again at the next start.
    run.Restart();
    BootHome();
    run.Step(2);
    EXPECT_EQ(Data().Score(), score + points) << "saved";
    EXPECT_EQ(Data().Money(), money + points);
}

TEST_F(FreeModeFlow, TheMultiplierClimbsWhileThePlayerKeepsPressingAndFallsBackAfterAPause) {
    AtTheMenu(true);
    OpenFirstFreeBoard();
    // The expected points and times come from the configuration, so its values can be tuned as
    // long as the preconditions asserted here still hold.
    const ScoreBonusConfig config = ScoreBonusConfig::Load(run.Rt().GetResources());
    const auto& steps = config.GetScoreData();
    ASSERT_GE(steps.ScoreBonusDatas().size(), 3u);
    const float holdSec = steps.TimerReset();
    const float firstStepSec = steps.ScoreBonusDatas()[1].Time();
    // Presses come a second apart, so the hold time has to be longer than that or the combo would
    // drop between them.
    ASSERT_LT(1.0f, holdSec) << "a press a second keeps the combo";

    // A press every second: step 0 until the first step time, then step 1.
    std::vector<int64_t> points;
    // Runs far enough for the last press to fall after the first step time. If that time were 5 s,
    // presses would come at 0 to 6 s, and the one at 6 s must score with step 1.
    for (double at = 0; at < firstStepSec + 2.0; at += 1.0) {
        points.push_back(PressOne());
        // Two frames are taken off the second to leave room for the tap itself, which keeps the
        // presses about one second apart.
        run.StepSeconds(1.0 - Tests::GameRun::FrameSec * 2);
    }
    const int64_t perPress = steps.AddScorePop();
    // Points for a press are the step's multiplier times the base value: a multiplier of 2 on a
    // base of 3 gives 6.
    const int64_t first = steps.ScoreBonusDatas()[0].Multi() * perPress;
    const int64_t second = steps.ScoreBonusDatas()[1].Multi() * perPress;
    ASSERT_GE(points.size(), 4u);
    EXPECT_EQ(points.front(), first);
    EXPECT_EQ(points.back(), second) << "the multiplier climbed";
    // Equal neighbours are allowed but a drop is not, so this also catches a combo that resets in
    // the middle of the run.
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end()));

    // Half a second beyond the hold time, so the combo must have run out before the next press.
    run.StepSeconds(holdSec + 0.5);
    EXPECT_EQ(PressOne(), first) << "a pause brings the combo back to the first step";
}

TEST_F(FreeModeFlow, TheFirstFreeGameTeachesPressingThenTurningAndRemembersIt) {
    AtTheMenu(false);
    OpenFirstFreeBoard();
    ASSERT_TRUE(WaitShown<ScreenTutor>(1.0));
    // The hints are compared with full and zero alpha, so each change is given 0.6 s to finish
    // before it is read.
    run.StepSeconds(0.6);
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorOne), 1.0f, 1e-3f);
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorTwo), 0.0f, 1e-3f);

    Engine::Joystick* joystick = FreeJoystick();
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(TurnBoardOverWithJoystick(*joystick));
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorOne), 1.0f, 1e-3f) << "turning first does not skip the first hint";
    // The press below needs this second turn: the far face starts pressed in, and with it toward
    // the player PressOne would find nothing and return -1.
    ASSERT_TRUE(TurnBoardOverWithJoystick(*joystick)) << "and back to the raised face";

    ASSERT_GT(PressOne(), 0);
    run.StepSeconds(0.6);
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorOne), 0.0f, 1e-3f) << "the first press moves on to the second hint";
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorTwo), 1.0f, 1e-3f);
    ASSERT_GT(PressOne(), 0);
    run.StepSeconds(0.6);
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorTwo), 1.0f, 1e-3f) << "a second press changes nothing";
    // Pressing alone must not finish the tutorial; the flag may be set only after the turn that
    // follows.
    EXPECT_FALSE(Data().PlayerData().TutorCompleted);

    // The stop condition never becomes true and no full turn is asked for, so this step does not
    // depend on the board reaching its other face.
    HoldJoystick(*joystick, 0.0f, 1.0f, [] { return false; }, 5);
    run.StepSeconds(0.6);
    EXPECT_NEAR(HintAlpha(&ScreenTutor::TutorTwo), 0.0f, 1e-3f) << "turning the board ends the tutorial";
    EXPECT_TRUE(Data().PlayerData().TutorCompleted);

    run.StepSeconds(1.5);
    run.Restart();
    BootHome();
    run.Step(2);
    EXPECT_TRUE(Data().PlayerData().TutorCompleted) << "saved";
}

TEST_F(FreeModeFlow, TheSelectionsBackGoesToTheMenuAndTheMenuCanOpenItAgain) {
    AtTheMenu(true);
    // The second round shows that coming back leaves the menu able to open the selection again.
    // The round number in the messages tells which pass failed.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton")) << round;
        ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0)) << round;
        EXPECT_FALSE(Shown<ScreenMenu>());
        ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton")) << round;
        ASSERT_TRUE(WaitShown<ScreenMenu>(1.0)) << round;
        EXPECT_FALSE(Shown<ScreenSelectFree>());
    }
    // Opening the selection does not choose a mode. Free mode begins with a tile, and none was
    // tapped here.
    EXPECT_EQ(Mode(), TypeGameEnum::DefaultMode);
    EXPECT_EQ(State(), StateGameEnum::Menu);
    EXPECT_EQ(Scene(), "game_universal") << "no reload on the way";
}

TEST_F(FreeModeFlow, ABoardIndexPastTheTableShowsTheLastFreeBoard) {
    AtTheMenu(true);
    const LevelsConfig config = LevelsConfig::Load(run.Rt().GetResources());
    const auto& boards = config.FreeLevelsData();
    // The game object is called directly, since the selection's tiles are not a way to ask for an
    // index beyond the table.
    auto* game = run.World().FindObjectOfType<FidgetGame>();
    ASSERT_NE(game, nullptr);
    // With 10 boards the valid indexes are 0 to 9 and this passes 15; the game is expected to show
    // board 9.
    game->OnPlayGameFreeMode(static_cast<int32_t>(boards.size()) + 5);
    run.Step();
    EXPECT_EQ(Mode(), TypeGameEnum::FreeMode);
    // The board has to exist before its type and its raised bubbles are read.
    ASSERT_NE(finger.Board(), nullptr);
    EXPECT_EQ(Levels()->CurrentFidgetType(), boards.back().FidgetType());
    EXPECT_FALSE(finger.RaisedFacingBubbles().empty()) << "a Free board, raised face toward the player";
}

}  // namespace
