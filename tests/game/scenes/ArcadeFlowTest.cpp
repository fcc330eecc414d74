#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
using Common::GameLogic::ArcadeMode::MainSystem::FidgetArcadeGame;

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
    // Taps Play on the menu and waits for the countdown; then a few frames more, as a person's
    // first tap comes no sooner (the screen loads its penalty effect as it shows).
    bool Play() {
        if (!(WaitShown<ScreenMenuArcadeMode>() && TapWhenReady<ScreenMenuArcadeMode>("playButton") && WaitForPlay(2.0))) return false;
        run.StepSeconds(0.3);
        return State() == StateGameEnum::Game;
    }
    // A player with saved arcade progress (level index, record index) on a fresh start of the app.
    void BootArcadeWith(int32_t levelIndex, int32_t recordIndex) {
        BootArcade();
        run.Step(2);
        ASSERT_TRUE(Data().IsLoaded());
        Data().SetIdArcadeLevel(0);
        for (int32_t i = 0; i < recordIndex; ++i) Data().LevelUpArcadeLevel();
        Data().SetIdArcadeLevel(levelIndex);
        ASSERT_TRUE(Data().Save());
        run.Restart();
        BootArcade();
    }
    // Presses the raised targets of the round in play; the number pressed.
    int PressRoundTargets() {
        const std::vector<BubbleArcadeItem*> targets = Raised(true);
        for (BubbleArcadeItem* b : targets) Tap(*b);
        return static_cast<int>(targets.size());
    }
    // Waits out the spin until the next round's targets are up.
    bool WaitNextRound() {
        return StepUntil([this] { return Arcade() && !Arcade()->IsSpinning() && !Raised(true).empty(); }, ArcadeLevels::SpinDurationSec + 1.0);
    }
    // Presses targets round by round, waiting out each spin, until the level is won. A failure
    // says which round had nothing to press or never came.
    ::testing::AssertionResult WinLevel() {
        const int32_t rounds = Arcade()->CountRound();
        for (int32_t round = Arcade()->CurrentRound(); round < rounds; ++round) {
            if (PressRoundTargets() == 0) return ::testing::AssertionFailure() << "round " << round << " had no raised target";
            if (round + 1 < rounds && !WaitNextRound()) return ::testing::AssertionFailure() << "round " << round + 1 << " never came up";
        }
        if (State() != StateGameEnum::Pause) return ::testing::AssertionFailure() << "every round pressed but the level did not end";
        return ::testing::AssertionSuccess();
    }
    // Plays the level to its win screen; the reward shown (-1 without a win screen).
    int64_t WinToWinScreen() {
        EXPECT_TRUE(Play());
        EXPECT_TRUE(WinLevel());
        EXPECT_TRUE(WaitShown<ScreenWinArcadeMode>(2.0));
        ScreenWinArcadeMode* win = Screen<ScreenWinArcadeMode>();
        return win ? win->Reward() : -1;
    }
    // Steps until the countdown has run out and the extra-time offer shows.
    bool RunOutToOffer() {
        return StepUntil([this] { return Shown<PopupEndTime>(); }, Arcade()->TimeLeft() + FidgetArcadeGame::OfferDelaySec + 1.0);
    }
    int64_t Money() { return Data().PlayerData().Money; }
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
    // Every fact shows: the panels have grown in.
    for (const Engine::RectTransform* panel : {menu->Panels().LevelTextPanel(), menu->Panels().TimerTextPanel()}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_NEAR(panel->LocalScale().x, 1.0f, 0.01f) << panel->Owner().Name();
    }
    EXPECT_EQ(State(), StateGameEnum::Menu);
    EXPECT_FALSE(Arcade()->HasTimer());
}

TEST_F(ArcadeFlow, ALevelIsWonRoundByRoundWithTheBoardSpinningAndTheCountdownStillBetweenRounds) {
    BootArcade();
    ASSERT_TRUE(Play());
    ASSERT_GE(Arcade()->CountRound(), 2);
    const Engine::Transform& board = Arcade()->CurrentFidgetModel()->GetTransform();
    const Engine::Quaternion before = board.Rotation();
    ASSERT_GT(PressRoundTargets(), 0);
    ASSERT_TRUE(Arcade()->IsSpinning());
    EXPECT_EQ(Arcade()->CurrentRound(), 1);
    const float frozen = Arcade()->TimeLeft();
    run.StepSeconds(ArcadeLevels::SpinDurationSec / 2);
    EXPECT_LT(std::abs(glm::dot(board.Rotation(), before)), 0.99f) << "the board turns between rounds";
    EXPECT_FLOAT_EQ(Arcade()->TimeLeft(), frozen) << "the countdown stands still for the turn";
    ASSERT_TRUE(WaitNextRound());
    run.StepSeconds(1.0);
    EXPECT_LT(Arcade()->TimeLeft(), frozen - 0.9f) << "the countdown runs again after the turn";
    const int32_t wonType = Arcade()->CurrentFidgetType();
    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(WaitShown<ScreenWinArcadeMode>(2.0));
    EXPECT_FALSE(Shown<PopupEndTime>());
    EXPECT_EQ(Data().LastArcadeLevel(), 1);
    EXPECT_EQ(Data().LastTypeFidgetArcade(), wonType);
    // The next level, on a board other than the one just won.
    run.StepSeconds(2.5);
    ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("nextLevelButton"));
    ASSERT_TRUE(WaitForReloadTo(GameManager::GAME_ARCADE_MODE_SCENE_NAME));
    EXPECT_NE(Arcade()->CurrentFidgetType(), wonType);
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    EXPECT_EQ(Screen<ScreenMenuArcadeMode>()->Panels().LevelText(), "Level 2");
}

TEST_F(ArcadeFlow, ADecoyCostsFiveSecondsAndShowsThePenaltyButLeavesProgressAlone) {
    BootArcade();
    ASSERT_TRUE(Play());
    const float before = Arcade()->TimeLeft();
    const std::vector<BubbleArcadeItem*> decoys = Raised(false);
    ASSERT_FALSE(decoys.empty());
    Tap(*decoys.front());
    EXPECT_NEAR(Arcade()->TimeLeft(), before - 5.0f, 0.1f);
    EXPECT_EQ(Arcade()->CountItemKill(), 0);
    EXPECT_EQ(Arcade()->CurrentRound(), 0);
    EXPECT_EQ(Screen<ScreenGameArcadeMode>()->PenaltiesShown(), 1);
    const auto& calls = run.Sound().Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PlaySound wrong"), calls.end());
}

// In the first half second of the spin only the finished round's decoys stand raised; one
// pressed then costs its 5 s although the countdown is held for the turn.
TEST_F(ArcadeFlow, ADecoyPressedDuringTheSpinCostsItsSecondsAndCountsNothing) {
    BootArcade();
    ASSERT_TRUE(Play());
    ASSERT_GT(PressRoundTargets(), 0);
    ASSERT_TRUE(Arcade()->IsSpinning());
    const float frozen = Arcade()->TimeLeft();
    const std::vector<BubbleArcadeItem*> decoys = Raised(false);
    ASSERT_FALSE(decoys.empty());
    Tap(*decoys.front());
    EXPECT_NEAR(Arcade()->TimeLeft(), frozen - 5.0f, 0.01f);
    EXPECT_EQ(Arcade()->CurrentRound(), 1);
    EXPECT_EQ(Arcade()->CountItemKill(), 0);
}

TEST_F(ArcadeFlow, TheOfferComesOnceAVideoGivesTwentySecondsInTheSameRoundAndASecondRunOutFails) {
    BootArcade();
    int videos = 0;
    RewardedVideo::SetProvider([&videos](auto onSuccess, auto, auto) {
        ++videos;
        onSuccess();
    });
    ASSERT_TRUE(Play());
    ASSERT_GT(PressRoundTargets(), 0);
    ASSERT_TRUE(WaitNextRound());
    const int32_t round = Arcade()->CurrentRound();
    ASSERT_TRUE(RunOutToOffer());
    EXPECT_EQ(State(), StateGameEnum::Pause);
    EXPECT_EQ(Screen<PopupEndTime>()->AddTimeText(), "+20");
    ASSERT_TRUE(TapWhenReady<PopupEndTime>("getTimeButton"));
    EXPECT_EQ(videos, 1);
    ASSERT_TRUE(WaitForPlay(1.0));
    EXPECT_NEAR(Arcade()->TimeLeft(), 20.0f, 0.2f);
    EXPECT_EQ(Arcade()->CurrentRound(), round);
    EXPECT_FALSE(Raised(true).empty()) << "the round goes on where it stopped";
    // The second run-out: no second offer, the fail screen and the streak back to level 1.
    ASSERT_TRUE(StepUntil([this] { return Shown<ScreenFailArcadeMode>() || Shown<PopupEndTime>(); }, 23.0));
    EXPECT_TRUE(Shown<ScreenFailArcadeMode>());
    EXPECT_FALSE(Shown<PopupEndTime>());
    EXPECT_EQ(Data().LastArcadeLevel(), 0);
    EXPECT_EQ(videos, 1);
}

TEST_F(ArcadeFlow, AVideoThatFailsLeavesTheOfferOpen) {
    BootArcade();
    ASSERT_TRUE(Play());
    ASSERT_TRUE(RunOutToOffer());
    ASSERT_TRUE(TapWhenReady<PopupEndTime>("getTimeButton"));  // no ad controller: fails at once
    run.StepSeconds(0.5);
    EXPECT_TRUE(Shown<PopupEndTime>());
    EXPECT_EQ(State(), StateGameEnum::Pause);
    EXPECT_FALSE(Shown<ScreenFailArcadeMode>());
}

// A loss sends the streak back to level 1 and keeps the record, whether the offer is refused
// with its close button or the device's back.
class ArcadeRefusedOffer : public ArcadeFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(ArcadeRefusedOffer, FailsAndALossKeepsTheRecord) {
    BootArcadeWith(6, 8);
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    EXPECT_EQ(Screen<ScreenMenuArcadeMode>()->Panels().LevelText(), "Level 7");
    ASSERT_TRUE(Play());
    ASSERT_TRUE(RunOutToOffer());
    if (GetParam()) ASSERT_TRUE(TapWhenReady<PopupEndTime>("closeButton", 2.0));
    else Screen<PopupEndTime>()->BackButton();
    ASSERT_TRUE(WaitShown<ScreenFailArcadeMode>(2.0));
    EXPECT_EQ(Data().LastArcadeLevel(), 0);
    EXPECT_EQ(Data().RecordArcadeLevel(), 8);
    ASSERT_TRUE(TapWhenReady<ScreenFailArcadeMode>("restartButton", 3.0));
    ASSERT_TRUE(WaitForReloadTo(GameManager::GAME_ARCADE_MODE_SCENE_NAME));
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    EXPECT_EQ(Screen<ScreenMenuArcadeMode>()->Panels().LevelText(), "Level 1");
    EXPECT_EQ(Screen<ScreenMenuArcadeMode>()->Panels().RecordText(), "Best: 9");
}

INSTANTIATE_TEST_SUITE_P(CloseOrBack, ArcadeRefusedOffer, ::testing::Bool());

TEST_F(ArcadeFlow, WithAdsOffTheRunOutGoesStraightToTheFailScreen) {
    BootArcade();
    run.Step(2);
    Data().DisableAds();
    ASSERT_TRUE(Play());
    ASSERT_TRUE(StepUntil([this] { return Shown<ScreenFailArcadeMode>() || Shown<PopupEndTime>(); }, Arcade()->TimeLeft() + 3.0));
    EXPECT_TRUE(Shown<ScreenFailArcadeMode>());
}

// The new-record panel shows after a win that passes the record, and only then.
struct RecordCase {
    int32_t levelIndex;
    int32_t recordIndex;
    bool isNewRecord;
};

class ArcadeRecord : public ArcadeFlow, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(ArcadeRecord, TheNewRecordPanelOnlyOnARecord) {
    const RecordCase c = GetParam();
    BootArcadeWith(c.levelIndex, c.recordIndex);
    ASSERT_GE(WinToWinScreen(), 0);
    run.StepSeconds(1.0);
    EXPECT_EQ(Screen<ScreenWinArcadeMode>()->IsNewRecordShown(), c.isNewRecord);
    EXPECT_EQ(Data().LastArcadeLevel(), c.levelIndex + 1);
    EXPECT_EQ(Data().RecordArcadeLevel(), std::max(c.recordIndex, c.levelIndex + 1));
    if (c.isNewRecord) EXPECT_NE(Screen<ScreenWinArcadeMode>()->NewRecordText().find(std::to_string(c.levelIndex + 2)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArcadeRecord,
                         ::testing::Values(RecordCase{0, 0, true}, RecordCase{3, 3, true}, RecordCase{2, 8, false}, RecordCase{7, 8, false}));

// The win screen pays the level once whatever the player presses, in whatever order.
enum class WinWay { Next, Back, Video, FailedVideoThenNext };

struct PayCase {
    WinWay way;
    bool isVideoFinished;
};

class ArcadeWinPays : public ArcadeFlow, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ArcadeWinPays, Once) {
    const PayCase c = GetParam();
    BootArcade();
    if (c.isVideoFinished) RewardedVideo::SetProvider([](auto onSuccess, auto, auto) { onSuccess(); });
    const int64_t before = Money();
    const int64_t reward = WinToWinScreen();
    ASSERT_GT(reward, 0);
    EXPECT_EQ(Data().BankedLevelReward(), reward) << "kept in the save until paid";
    EXPECT_EQ(Money(), before);
    run.StepSeconds(2.5);  // every control has appeared
    Engine::Handle<ScreenWinArcadeMode> win(Screen<ScreenWinArcadeMode>());
    const float barBefore = win->BonusSlider()->Value();
    run.StepSeconds(0.2);
    EXPECT_NE(win->BonusSlider()->Value(), barBefore) << "the bonus bar sweeps over its bands";
    int64_t expected = before + reward;
    switch (c.way) {
        case WinWay::Next: ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("nextLevelButton")); break;
        case WinWay::Back: win->BackButton(); break;
        case WinWay::Video: {
            ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("doubleRewardMoneyButton"));
            // The bar stops where the finger caught it (the tap takes frames of its own): that
            // band pays, and the bonus text shows that amount.
            EXPECT_FALSE(win->IsBarMoving());
            const int32_t multiplier = win->MultiplierAt(win->BonusSlider()->Value(), ScreenWinArcadeMode::VideoFallbackMultiplier);
            EXPECT_GE(multiplier, 2);
            expected = before + reward * multiplier;
            ASSERT_NE(win->AddMoneyBonusText(), nullptr);
            EXPECT_EQ(win->AddMoneyBonusText()->Text(), "+ " + std::to_string(reward * multiplier));
            break;
        }
        case WinWay::FailedVideoThenNext:
            ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("doubleRewardMoneyButton"));
            EXPECT_EQ(Money(), before);
            ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("nextLevelButton"));
            break;
    }
    // Every other way on, pressed at once after: nothing more.
    if (win) {
        win->OnNextLevel();
        win->OnDoubleReward();
        win->BackButton();
    }
    EXPECT_EQ(Money(), expected);
    EXPECT_EQ(Data().BankedLevelReward(), 0);
    ASSERT_TRUE(WaitForReloadTo(GameManager::GAME_ARCADE_MODE_SCENE_NAME));
    EXPECT_EQ(Money(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, ArcadeWinPays,
                         ::testing::Values(PayCase{WinWay::Next, false}, PayCase{WinWay::Back, false}, PayCase{WinWay::Video, true},
                                           PayCase{WinWay::FailedVideoThenNext, false}));

TEST_F(ArcadeFlow, BackFromTheMenuAndFromARunningLevelPaysNothingAndKeepsTheLevel) {
    BootArcadeWith(2, 4);
    const int64_t money = Money();
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    run.StepSeconds(0.5);
    Screen<ScreenMenuArcadeMode>()->BackButton();
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Data().LastArcadeLevel(), 2);

    GameManager::Instance().LoadArcadeMode();
    ASSERT_TRUE(WaitForReloadTo(GameManager::GAME_ARCADE_MODE_SCENE_NAME));
    ASSERT_TRUE(Play());
    ASSERT_GT(PressRoundTargets(), 0);  // score earned in the level
    Screen<ScreenGameArcadeMode>()->BackButton();
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Data().BankedLevelReward(), 0);
    EXPECT_EQ(Data().LastArcadeLevel(), 2);
    EXPECT_EQ(Data().RecordArcadeLevel(), 4);
}

TEST_F(ArcadeFlow, ALevelIndexPastTheTablePlaysItsLastRow) {
    BootArcadeWith(500, 500);
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    const auto& rows = Arcade()->LevelsConfig().LevelsData();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Screen<ScreenMenuArcadeMode>()->Panels().LevelText(), "Level 501");
    EXPECT_EQ(Arcade()->CountRound(), rows.back().CountRound());
    EXPECT_EQ(Arcade()->TimeLevel(), static_cast<int32_t>(rows.back().TimeLevel()));
    ASSERT_TRUE(Play());
    EXPECT_GT(PressRoundTargets(), 0);
}

// Leaving in the half second between the last press and the win screen: the back waits for the
// win screen, which pays once; a run that ends in that half second pays at the next start.
TEST_F(ArcadeFlow, LeavingDuringTheWinDelayWaitsForTheWinScreenWhichPaysOnce) {
    BootArcade();
    ASSERT_TRUE(Play());
    const int64_t money = Money();
    ASSERT_TRUE(WinLevel());
    Screen<ScreenGameArcadeMode>()->BackButton();
    ASSERT_TRUE(WaitShown<ScreenWinArcadeMode>(2.0));
    EXPECT_EQ(Scene(), GameManager::GAME_ARCADE_MODE_SCENE_NAME);
    const int64_t reward = Screen<ScreenWinArcadeMode>()->Reward();
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Data().BankedLevelReward(), reward);
    run.StepSeconds(2.5);
    ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("nextLevelButton"));
    EXPECT_EQ(Money(), money + reward);
}

TEST_F(ArcadeFlow, ARunEndingDuringTheWinDelayPaysTheLevelAtTheNextStart) {
    BootArcade();
    ASSERT_TRUE(Play());
    const int64_t money = Money();
    ASSERT_TRUE(WinLevel());
    const int64_t reward = Data().BankedLevelReward();
    ASSERT_GT(reward, 0);
    run.Restart();
    BootArcade();
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    EXPECT_EQ(Money(), money + reward);
    EXPECT_EQ(Data().BankedLevelReward(), 0);
    EXPECT_EQ(Data().LastArcadeLevel(), 1);
}

// The last target pressed as the countdown runs out gives one result: the win, no offer.
TEST_F(ArcadeFlow, TheLastTargetInTheCountdownsLastFramesWinsWithoutAnOffer) {
    BootArcade();
    ASSERT_TRUE(Play());
    ASSERT_GT(PressRoundTargets(), 0);
    ASSERT_TRUE(WaitNextRound());
    std::vector<BubbleArcadeItem*> targets = Raised(true);
    ASSERT_GT(targets.size(), 1u);
    for (size_t i = 0; i + 1 < targets.size(); ++i) Tap(*targets[i]);
    ASSERT_TRUE(StepUntil([this] { return Arcade()->TimeLeft() <= 0.05f; }, Arcade()->TimeLeft() + 1.0));
    ASSERT_EQ(State(), StateGameEnum::Game);
    Tap(*targets.back());
    run.StepSeconds(FidgetArcadeGame::OfferDelaySec + 1.0);
    EXPECT_TRUE(Shown<ScreenWinArcadeMode>());
    EXPECT_FALSE(Shown<PopupEndTime>());
    EXPECT_FALSE(Shown<ScreenFailArcadeMode>());
    EXPECT_EQ(Data().LastArcadeLevel(), 1);
}

}  // namespace

namespace {

// WCAG relative luminance of a colour on the renderer's 0..1 scale.
double Luminance(Engine::Color c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Without colour a lit target must still stand apart from a decoy: every board's authored target
// colour keeps a luminance contrast of at least 3.5:1 over its decoy colour (the shading of a
// rendered frame takes up to a sixth of it; scripts/arcade-contrast.sh measures the frames), and
// a raised target wears its ring.
TEST_F(ArcadeFlow, EveryBoardsTargetsStandApartFromItsDecoysWithoutColour) {
    BootArcade();
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    const auto& boards = Arcade()->FidgetInformationsConfig().FidgetsData();
    ASSERT_GE(boards.size(), 12u);
    for (int32_t type = 0; type < static_cast<int32_t>(boards.size()); ++type) {
        Arcade()->SpawnFidget(type, boards[static_cast<size_t>(type)].FidgetModelTemplate());
        run.Step();
        auto* board = Arcade()->CurrentFidgetModel();
        ASSERT_NE(board, nullptr) << type;
        const double target = Luminance(board->TargetColor().MainColor());
        const double decoy = Luminance(board->DecoyColor().MainColor());
        EXPECT_GE((target + 0.05) / (decoy + 0.05), 3.5) << board->Owner().Name();
        board->Init(3, {});
        for (const BubbleArcadeItem* b : board->Bubbles()) EXPECT_EQ(b->IsTargetMarkShown(), b->IsSuccess()) << board->Owner().Name();
    }
}

// Whichever board was won last, the next level is set up on another one.
TEST_F(ArcadeFlow, TheLastWonBoardIsNeverDrawnForTheNextLevel) {
    BootArcade();
    ASSERT_TRUE(WaitShown<ScreenMenuArcadeMode>());
    const int32_t types = static_cast<int32_t>(Arcade()->FidgetInformationsConfig().FidgetsData().size());
    ASSERT_GE(types, 2);
    std::vector<bool> drawn(static_cast<size_t>(types), false);
    for (int32_t lastWon = 0; lastWon < types; ++lastWon)
        for (int draw = 0; draw < 20; ++draw) {  // enough that a board never drawn is a fault, not bad luck
            Arcade()->CreateFidget(0, lastWon, {});
            run.Step();
            const int32_t type = Arcade()->CurrentFidgetType();
            EXPECT_NE(type, lastWon);
            ASSERT_GE(type, 0);
            ASSERT_LT(type, types);
            drawn[static_cast<size_t>(type)] = true;
        }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), types) << "every board is drawn now and then";
}

}  // namespace

namespace {

TEST_F(ArcadeFlow, AWonLevelSendsItsEventAndTheWinPayoutReportsTheNewTotalInItsFrame) {
    BootArcade();
    ASSERT_TRUE(Play());
    run.Analytics().TakeRecent();
    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(WaitShown<ScreenWinArcadeMode>(2.0));
    const auto events = run.Analytics().TakeRecent();
    EXPECT_NE(std::find(events.begin(), events.end(), "CompleteArcade_1"), events.end());
    run.StepSeconds(2.5);
    const int64_t scoreBefore = Data().Score();
    ASSERT_TRUE(TapWhenReady<ScreenWinArcadeMode>("nextLevelButton"));
    ASSERT_GT(Data().Score(), scoreBefore);
    ASSERT_FALSE(run.Games().RecentRequests().empty());
    const auto& last = run.Games().RecentRequests().back();
    EXPECT_EQ(last.Kind, "score");
    EXPECT_EQ(last.Value, static_cast<double>(Data().Score()));
}

}  // namespace

namespace {

// The arcade quest of the slots counts a won level once; the home scene shows and pays it.
TEST_F(ArcadeFlow, AWonLevelCountsTowardTheArcadeDailyQuestOnce) {
    using Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum;
    BootArcade();
    run.Step(2);
    ASSERT_TRUE(Data().IsLoaded());
    Data().SetDailyQuestData({{0, DailyQuestTypeEnum::CompleteLevelClassicMode, 0, 3, -1, 50, false, false, true},
                              {1, DailyQuestTypeEnum::CompleteLevelArcadeMode, 0, 2, -1, 120, false, false, true},
                              {2, DailyQuestTypeEnum::CompleteLevelBattleMode, 0, 2, -1, 160, false, false, true}});
    ASSERT_TRUE(Data().Save());
    run.Restart();
    BootArcade();
    ASSERT_TRUE(Play());
    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(WaitShown<ScreenWinArcadeMode>(2.0));
    const auto& quests = Data().GetDailyQuestDataset();
    ASSERT_EQ(quests.size(), 3u);
    EXPECT_EQ(quests[0]._currentProgress, 0);
    EXPECT_EQ(quests[1]._currentProgress, 1);
    EXPECT_EQ(quests[2]._currentProgress, 0);
    EXPECT_FALSE(quests[1]._isComplete);
}

}  // namespace
