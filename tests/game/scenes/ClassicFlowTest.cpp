/*
 * Plays Classic levels through the home scene with a simulated finger, then checks the screens,
 * the board's direction, the recorded haptics, sounds and toasts, and the saved score, coins and
 * level counters. A case boots the app, waits until the level is in play, presses one face, lets
 * the board turn and presses the other, then takes the reward and waits for the scene to reload.
 * Score and coins are noted just before the tap that may pay them, so the checks work on
 * differences. Pointers to boards and screens belong to one load of the scene and are looked up
 * again after a reload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/storage/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/FidgetGame.h"
#include "game/modes/classic/LevelData.h"
#include "game/modes/classic/LevelProgress.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/scenes/ConsentScene.h"
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/PolicyView.h"
#include "game/ui/screens/home/ScreenFakeLoading.h"
#include "game/ui/screens/home/PopupDailyQuest.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "game/util/CustomToast.h"
#include "game/util/ToastMessage.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// The Classic mode played through the real home scene: first launch, a level won by swipes, the
// reward, the next level, leaving a level and the levels past the authored table.

namespace {

using Common::BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::MainScreen::ScreenFakeLoading;
using Common::BaseLogic::UISystem::GameScreen::PopupDailyQuest;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;
using Common::GameLogic::DefaultMode::LevelSystem::FidgetTypeEnum;
using Common::GameLogic::DefaultMode::LevelSystem::LevelData;
using Common::GameLogic::DefaultMode::LevelSystem::LevelProgress;
using Common::GameLogic::DefaultMode::LevelSystem::LevelsConfig;
using Common::GameLogic::DefaultMode::LevelSystem::TypeDifficultyEnum;
using Common::GameLogic::DefaultMode::MainSystem::FidgetGame;
using Common::GameLogic::DefaultMode::ObjectSystem::BoardBuilder;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetData;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetInformationsConfig;
using Common::GameLogic::DefaultMode::ObjectSystem::FidgetModel;
using Common::GameLogic::ScoreSystem::ScoreBonusConfig;

// Compares whole entries, so a recorded call counts only when its full text equals `name`, as with
// "PlaySound win".
int CountPlayed(const std::vector<std::string>& played, const std::string& name) {
    return static_cast<int>(std::count(played.begin(), played.end(), name));
}

// Counts over the whole board, not just the face toward the camera: with 20 bubbles it gives 10
// after the first face. A null entry adds 0, since the check on `b` comes before the call to
// CanPop.
int PressedCount(const FidgetModel& board) {
    int pressed = 0;
    for (const BubbleItem* b : board.Bubbles()) pressed += b && !b->CanPop();
    return pressed;
}

// Adds the moves these cases share to the fixture. The helpers report failure by their return
// value (false, or an empty text) when a screen does not exist, so the calling case fails at its
// own check.
class ClassicFlow : public Tests::ClassicFlowTest {
protected:
    // Presses every raised bubble on the face turned to the camera, a row at a time, and gives a
    // half-way turn time to end.
    int SwipeFaceAndWaitForTurn() {
        // The wait is the turn's full duration plus 0.1 s, so the next swipe meets a board at
        // rest. It runs whether or not a turn began, which lets the odd-count case use the same
        // helper to show that none did.
        const int swipes = finger.SwipeRaisedRows();
        run.StepSeconds(LevelProgress::HalfWayTurnDurationSec + 0.1);
        return swipes;
    }
    // Plays the Classic level in play to its win by swipes and waits for the win screen.
    bool WinLevelBySwipes() {
        // One pass per face: the first presses the near half and waits out the turn, the second
        // presses the other half. The state check ends the loop early once the level is no longer
        // in play. A board that would need a third pass stays in Game, and the next line then
        // returns false.
        for (int face = 0; face < 2 && State() == StateGameEnum::Game; ++face) SwipeFaceAndWaitForTurn();
        return State() == StateGameEnum::Pause && WaitShown<ScreenWin>(2.0);
    }
    // Without a menu the text is empty, which matches no "Level N" and so fails the comparison
    // instead of dereferencing null.
    std::string MenuLevelText() {
        ScreenMenu* menu = Screen<ScreenMenu>();
        return menu ? menu->LevelText() : std::string();
    }
    // False covers three situations: no top bar, no active back button found under it, and a
    // button that is there but cannot take a tap.
    bool BackButtonTappable() {
        ScreenTop* top = Screen<ScreenTop>();
        const Engine::GameObject* back = top ? Tests::Finger::FindActive(top->Owner(), "backButton") : nullptr;
        return back && finger.CanTap(*back);
    }
};

// Starts from the app's first scene and not with BootHome, because the policy screen and its ok
// button are part of the path being checked.
TEST_F(ClassicFlow, FirstLaunchGoesFromThePolicyStraightIntoLevelOneWithoutMenuOrBack) {
    Game::Scenes::RegisterGameScenes(run.Rt().Scenes());
    run.Rt().Scenes().LoadScene(Game::Scenes::FirstSceneName());
    run.StepSeconds(1.0);
    auto* policy = run.World().FindObjectOfType<PolicyPopup::PolicyView>();
    ASSERT_NE(policy, nullptr);
    ASSERT_TRUE(finger.TapObject(policy->Window()->okButton->Owner())) << "the policy's ok button takes the tap";
    ASSERT_TRUE(StepUntil([&] { return Scene() == "game_universal"; }, 1.0));

    // The loading screen runs; its end shows the top bar and, on a first launch, no menu.
    double now = 0, topShownAt = -1, playAt = -1;
    // Sampled on each frame, since the menu might show for only a moment; once true, the flag
    // stays true. The two times start at -1, meaning not seen yet, and the loop ends on the first
    // frame in play or after 6 s.
    bool menuEverShown = false;
    for (; now < 6.0 && playAt < 0; now += Tests::GameRun::FrameSec) {
        run.Step();
        menuEverShown |= Shown<ScreenMenu>();
        if (topShownAt < 0 && Shown<ScreenTop>()) topShownAt = now;
        if (State() == StateGameEnum::Game) playAt = now;
    }
    ASSERT_GE(topShownAt, 0) << "the loading never ended";
    ASSERT_GE(playAt, 0) << "the first level never started";
    EXPECT_FALSE(menuEverShown) << "a first launch skips the menu";
    // Both times come from the same `now`, so a shared offset cancels out in the difference. The
    // tolerance of 2.5 frames is there because each event is noticed only on a whole frame.
    EXPECT_NEAR(playAt - topShownAt, FidgetGame::PlayStartDelaySec, 2.5 * Tests::GameRun::FrameSec) << "the level starts 0.75 s after loading";
    EXPECT_FALSE(Shown<ScreenFakeLoading>());
    EXPECT_TRUE(WaitShown<ScreenGameDefaultMode>(1.0));
    EXPECT_EQ(Mode(), TypeGameEnum::DefaultMode);
    EXPECT_FALSE(GameManager::Instance().NeedSkipMenu()) << "the fast start is used up";

    run.StepSeconds(1.0);
    EXPECT_FALSE(BackButtonTappable()) << "the first level has no back button";
    FidgetModel* board = finger.Board();
    ASSERT_NE(board, nullptr);
    // A back press that got through would need time to show its effect, hence the 1.5 s before the
    // checks. The scene name alone proves little, because leaving a level reloads the same scene;
    // comparing the board pointer and the state as well shows that the level was left alone.
    run.Rt().Input().EnqueueBack();
    run.StepSeconds(1.5);
    EXPECT_EQ(Scene(), "game_universal") << "the device back is blocked on the first level";
    EXPECT_EQ(State(), StateGameEnum::Game);
    EXPECT_EQ(finger.Board(), board);
    EXPECT_TRUE(Shown<ScreenGameDefaultMode>());
}

TEST_F(ClassicFlow, TheFirstLevelIsSweptCleanTurnsAtHalfWayAndTheNextButtonPaysItAndOpensLevelTwo) {
    BootHome();
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(1.0));
    FidgetModel* board = finger.Board();
    ASSERT_NE(board, nullptr);
    const int count = board->CountFidget();
    ASSERT_EQ(count % 2, 0) << "authored boards have a twin behind every bubble";
    // Reference for the dot products below: 1 means the board looks where it started, 0 a quarter
    // turn away and -1 turned right over.
    const Engine::Vector3 startUp = UpFaceDirection();
    EXPECT_GT(glm::dot(startUp, Engine::Vector3(0, 0, 1)), 0.999f) << "the up face looks at the camera";
    // Cleared before the first press, so the haptics counted below belong to this level's swipes.
    run.Haptics().ClearPlayed();

    const int swipes = finger.SwipeRaisedRows();
    EXPECT_GT(swipes, 1);
    EXPECT_EQ(PressedCount(*board), count / 2) << "the swipes pressed the whole face";
    EXPECT_TRUE(finger.RaisedFacingBubbles().empty());
    EXPECT_EQ(CountPlayed(run.Haptics().Played(), "MediumImpact"), count / 2) << "every press is felt";
    EXPECT_EQ(Score()->CountLevelScore(), count / 2);
    run.StepSeconds(LevelProgress::HalfWayTurnDurationSec / 2);
    const Engine::Vector3 midTurn = UpFaceDirection();
    // Half the time in, an eased-out turn is well past the quarter turn a steady one would be at.
    EXPECT_LT(glm::dot(midTurn, startUp), -0.4f) << "the half-way press turns the board, easing out";
    // In angles, the two bounds put the board between about 114 and 162 degrees at half time,
    // where a steady turn would be at 90. An instant flip would give -1 and fail here.
    EXPECT_GT(glm::dot(midTurn, startUp), -0.95f) << "the turn takes its time";
    // The up face starts out looking along z, so a turn about the vertical axis keeps y at 0. A
    // turn about the horizontal x axis would swing it through y = 1 or -1 on the way.
    EXPECT_NEAR(midTurn.y, 0.0f, 1e-3f) << "about the vertical axis";
    run.StepSeconds(LevelProgress::HalfWayTurnDurationSec / 2 + 0.1);
    EXPECT_LT(glm::dot(UpFaceDirection(), startUp), -0.999f) << "the other face is toward the camera";
    EXPECT_EQ(static_cast<int>(finger.RaisedFacingBubbles().size()), count / 2);
    EXPECT_EQ(State(), StateGameEnum::Game);

    finger.SwipeRaisedRows();
    EXPECT_EQ(State(), StateGameEnum::Pause) << "the last press wins the level";
    EXPECT_EQ(CountPlayed(run.Haptics().Played(), "Success"), 1);
    // The level counter has moved before the next button is tapped: the win itself advances it,
    // while the reward is paid only by the tap further down.
    EXPECT_EQ(Data().LastLevel(), 1);
    EXPECT_EQ(Data().LastLevelSecond(), 0);
    run.StepSeconds(0.3);
    EXPECT_FALSE(Shown<ScreenWin>()) << "the win screen waits half a second";
    ASSERT_TRUE(WaitShown<ScreenWin>(1.0));
    EXPECT_EQ(CountPlayed(run.Sound().Calls(), "PlaySound win"), 1) << "the win jingle";
    run.StepSeconds(FidgetGame::HideGameScreenDelaySec);
    EXPECT_FALSE(Shown<ScreenGameDefaultMode>()) << "the game screen hides behind the win screen";
    const Engine::Label* earned = Screen<ScreenWin>()->AddMoneyText();
    ASSERT_NE(earned, nullptr);
    // Searches for the number inside the text, so whatever the label puts around it does not
    // matter. One coin per bubble is expected: a board of 20 must show 20.
    EXPECT_NE(earned->Text().find(std::to_string(count)), std::string::npos) << earned->Text();

    const int64_t score = Data().Score(), money = Data().Money();
    ASSERT_TRUE(TapNext());
    EXPECT_EQ(Data().Score(), score + count) << "the reward is paid as score";
    EXPECT_EQ(Data().Money(), money + count) << "and as coins, one for one";
    ASSERT_TRUE(WaitForReload());
    // A new player's first menu is the daily-quest popup; closing it opens the menu.
    ASSERT_TRUE(WaitShown<PopupDailyQuest>()) << "the first daily quests open before the menu";
    EXPECT_FALSE(Shown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("closeButton"));
    ASSERT_TRUE(WaitShown<ScreenMenu>()) << "from level 2 on the menu opens";
    EXPECT_EQ(MenuLevelText(), "Level 2");
    // Read again after the reload: a second payment on the way would make this score + 2 * count.
    EXPECT_EQ(Data().Score(), score + count) << "paid once";

    // The restart makes the checks below read what was saved, not what was still in memory. The
    // two steps after BootHome match the ones BootHomeWithProgress runs before it uses the data.
    run.Restart();
    BootHome();
    run.Step(2);
    EXPECT_EQ(Data().LastLevel(), 1);
    EXPECT_EQ(Data().Score(), score + count);
    EXPECT_EQ(Data().Money(), money + count);
}

// A board with one bubble fewer on its far face: it never reaches exactly half, so it never turns.
TEST_F(ClassicFlow, ABoardWithAnOddCountNeverTurnsByItself) {
    // The configs are replaced after the scene has created its FidgetGame but before the level is
    // in play, so the board that appears is the one built here.
    BootHome();
    auto* game = run.World().FindObjectOfType<FidgetGame>();
    ASSERT_NE(game, nullptr);
    const auto boards = BoardBuilder::LoadTemplates(run.Rt().GetResources());
    const auto& round = boards.front();
    const auto& variant = round.variants.front();
    FidgetData odd;
    odd._fidgetType = FidgetTypeEnum::Fidget1;
    // Capturing `round` and `variant` by value copies the objects they refer to, so the prefab
    // does not depend on the local `boards` vector when it is built later.
    odd._fidgetModelTemplate = Engine::Prefab("OddBoard", [round, variant](Engine::GameObject& root) {
        BoardBuilder::Build(root, round, variant, round.bodyColor);
        auto* model = root.GetComponent<FidgetModel>();
        // Works on a copy of the list. The last bubble is switched off and also taken out of the
        // list that is set back, so it can neither be pressed nor be counted as still to press.
        std::vector<BubbleItem*> bubbles = model->Bubbles();
        bubbles.back()->Owner().SetActive(false);
        bubbles.pop_back();
        model->SetBubbles(bubbles);
    });
    game->SetConfigs(LevelsConfig({}, {LevelData(0, FidgetTypeEnum::Fidget1, TypeDifficultyEnum::Simple, 40.0f)}),
                     FidgetInformationsConfig{{odd}}, ScoreBonusConfig::Default());
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(1.0));
    FidgetModel* board = finger.Board();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->CountFidget() % 2, 1);
    const Engine::Vector3 startUp = UpFaceDirection();

    SwipeFaceAndWaitForTurn();
    // With 19 bubbles left, for example, the near face holds 19 / 2 + 1 = 10 and the far face 9.
    // The pressed count goes from 9 to 10 and so passes 9.5 without meeting a half.
    EXPECT_EQ(PressedCount(*board), board->CountFidget() / 2 + 1) << "the near face holds the extra bubble";
    EXPECT_TRUE(finger.RaisedFacingBubbles().empty());
    // A second full turn time on top of the helper's own wait, so a turn that began late would
    // show as well.
    run.StepSeconds(LevelProgress::HalfWayTurnDurationSec);
    EXPECT_GT(glm::dot(UpFaceDirection(), startUp), 0.999f) << "no half-way turn";
    EXPECT_EQ(State(), StateGameEnum::Game) << "the far face is still to press";
    EXPECT_EQ(Data().LastLevel(), 0);
}

TEST_F(ClassicFlow, AFailedVideoPaysNothingAndAWatchedOnePaysTheMultipliedRewardOnce) {
    BootHome();
    ASSERT_TRUE(WaitForPlay());
    // Read while the board is still in play; its bubble count is the plain reward that the
    // multiplied one is measured against.
    const int64_t reward = finger.Board()->CountFidget();
    ASSERT_TRUE(WinLevelBySwipes());
    int requests = 0;
    bool videoLoads = false;
    // Answers inside the request itself, so the outcome can be checked right after the tap. It
    // refers to `requests` and `videoLoads` by reference: changing the flag later switches the
    // same provider from failure to success. The fixture's destructor replaces it when the case
    // ends.
    RewardedVideo::SetProvider([&](RewardedVideo::Callback onSuccess, RewardedVideo::Callback onFailed, RewardedVideo::Callback) {
        ++requests;
        if (videoLoads) onSuccess();
        else onFailed();
    });
    const int64_t score = Data().Score(), money = Data().Money();
    ScreenWin* win = Screen<ScreenWin>();
    run.StepSeconds(1.0);
    ASSERT_NE(win->DoubleRewardMoneyButton(), nullptr);

    // A video that fails to load pays nothing and says so on the scene's toast.
    ToastMessage::ClearHistory();
    ASSERT_TRUE(finger.TapObject(win->DoubleRewardMoneyButton()->Owner()));
    ASSERT_EQ(ToastMessage::History().size(), 1u);
    EXPECT_TRUE(ToastMessage::History().front().displayed) << "the home scene has a toast";
    const CustomToast* toast = run.World().FindObjectOfType<CustomToast>();
    ASSERT_NE(toast, nullptr);
    run.StepSeconds(0.4);
    EXPECT_GT(Engine::CanvasGroup::EffectiveAlpha(toast->Owner()), 0.9f) << "the toast shows over the win screen";
    EXPECT_EQ(Data().Score(), score);
    EXPECT_TRUE(Shown<ScreenWin>());

    videoLoads = true;
    ASSERT_TRUE(finger.TapObject(win->DoubleRewardMoneyButton()->Owner()));
    EXPECT_EQ(requests, 2);
    const int64_t paid = Data().Score() - score;
    EXPECT_EQ(Data().Money() - money, paid) << "score and coins alike";
    EXPECT_GT(paid, reward) << "the video multiplies the reward";
    // For a plain reward of 20, a payment of 60 passes (60 % 20 = 0), while 30 leaves 10 and
    // fails. The check above rules out a multiplier of 1.
    EXPECT_EQ(paid % reward, 0) << "by a whole multiplier";
    const Engine::Label* bonus = win->AddMoneyBonusText();
    ASSERT_NE(bonus, nullptr);
    EXPECT_NE(bonus->Text().find(std::to_string(paid)), std::string::npos) << "the amount the bar showed: " << bonus->Text();

    // The tap's result is not asserted, because the case holds whether or not the button still
    // takes it; only the amounts after the reload count.
    finger.TapObject(win->NextLevelButton()->Owner());  // a late tap on next pays nothing more
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Data().Score(), score + paid);
    EXPECT_EQ(Data().Money(), money + paid);
    EXPECT_EQ(requests, 2);
}

TEST_F(ClassicFlow, LeavingALevelByTheBackButtonPaysNothingAndReloadsTheSameLevel) {
    // One level won, so the menu offers level 2, the first that is entered from the menu and has a
    // back button.
    BootHomeWithProgress(1, 0);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_EQ(MenuLevelText(), "Level 2");
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("playButton"));
    ASSERT_TRUE(WaitForPlay(2.0));
    ASSERT_TRUE(WaitShown<ScreenGameDefaultMode>(1.0));
    const std::vector<BubbleItem*> raised = finger.RaisedFacingBubbles();
    ASSERT_GE(raised.size(), 3u);
    // Single taps keep the level unfinished with a known score of 3. The size check above guards
    // the three indices.
    for (size_t i = 0; i < 3; ++i) finger.Tap(*raised[i]);
    EXPECT_EQ(Score()->CountLevelScore(), 3);
    // Noted after the three presses, so a payout for the unfinished level would show as a
    // difference.
    const int64_t score = Data().Score(), money = Data().Money();

    ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton")) << "from level 2 on a level has a back button";
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Data().Score(), score);
    EXPECT_EQ(Data().Money(), money);
    EXPECT_EQ(Data().LastLevel(), 1);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_EQ(MenuLevelText(), "Level 2");
}

TEST_F(ClassicFlow, PastTheAuthoredLevelsAWinCountsInTheSecondCounterAndTheNextLevelIsMadeUp) {
    const int32_t authored = LevelsConfig::Load(run.Rt().GetResources()).MaxCountLevel();
    ASSERT_GE(authored, 30);
    BootHomeWithProgress(authored - 1, 0);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    // The number shown is L + S + 1. With 30 authored levels, L = 29 and S = 0 give "Level 30";
    // after the win L stays 29, S becomes 1 and the menu shows "Level 31".
    EXPECT_EQ(MenuLevelText(), "Level " + std::to_string(authored));
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("playButton"));
    ASSERT_TRUE(WaitForPlay(2.0));
    ASSERT_TRUE(WinLevelBySwipes());
    EXPECT_EQ(Data().LastLevel(), authored - 1) << "L stays at the last authored level";
    EXPECT_EQ(Data().LastLevelSecond(), 1) << "the win counts in S";
    ASSERT_TRUE(TapNext());
    ASSERT_TRUE(WaitForReload());
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    EXPECT_EQ(MenuLevelText(), "Level " + std::to_string(authored + 1));
    ASSERT_NE(Levels(), nullptr);
    // The controller hands out its level data through a more general type; the cast gives null if
    // the current level is not a Classic one, and the assertion after it stops the case there.
    const auto* level = dynamic_cast<const LevelData*>(Levels()->CurrentLevelData());
    ASSERT_NE(level, nullptr);
    EXPECT_LT(static_cast<int>(Levels()->CurrentFidgetType()), 10) << "a made-up level uses one of the first ten boards";
    EXPECT_EQ(level->TypeDifficulty(), TypeDifficultyEnum::Hard);
}

}  // namespace
