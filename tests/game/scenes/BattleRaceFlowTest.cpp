/*
 * Plays battles frame by frame on the fixture's `run` and, after chosen steps, compares the battle
 * state, the saved data, the recorded haptics and analytics, and the screens on show. The first
 * test enters through the home menu and the opponent search; the others write a save and load the
 * battle scene directly with BootBattle, and those that race then call WaitForRace before touching
 * the board. Presses go through the fixture's helpers, and a race ends either by clearing the
 * rounds or by stepping time past the opponent's remaining seconds. Balances and counters are read
 * before the action under test, so the checks are on differences, and recorders are emptied at the
 * same point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/ui/Label.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/screens/battle/ScreenAutoFailBattleMode.h"
#include "game/ui/screens/battle/ScreenExitBattleMode.h"
#include "game/ui/screens/battle/ScreenFailBattleMode.h"
#include "game/ui/screens/battle/ScreenGameBattleMode.h"
#include "game/ui/screens/battle/ScreenNewBattleMode.h"
#include "game/ui/screens/battle/ScreenWinBattleMode.h"
#include "game/ui/screens/home/ScreenFoundBot.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "tests/game/scenes/BattleFlowFixture.h"

// A battle through the real scenes with a finger: the search, the count, the race won and lost,
// decoys, the difficulty ladder, the payout, leaving mid-race and the next battle.

namespace {

using Common::BaseLogic::UISystem::BattleScreen::ScreenAutoFailBattleMode;
using Common::BaseLogic::UISystem::BattleScreen::ScreenExitBattleMode;
using Common::BaseLogic::UISystem::BattleScreen::ScreenFailBattleMode;
using Common::BaseLogic::UISystem::BattleScreen::ScreenGameBattleMode;
using Common::BaseLogic::UISystem::BattleScreen::ScreenNewBattleMode;
using Common::BaseLogic::UISystem::BattleScreen::ScreenWinBattleMode;
using Common::BaseLogic::UISystem::MainScreen::ScreenFoundBot;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;
using Common::GameLogic::BattleSystem::TypeDifficultyBotEnum;

// Counts exact matches in everything recorded since the last ClearPlayed, so a test has to clear
// the haptics just before the moment it wants to measure.
int Count(const std::vector<std::string>& played, const std::string& pattern) {
    return static_cast<int>(std::count(played.begin(), played.end(), pattern));
}

class BattleRace : public Tests::BattleFlowTest {
protected:
    // The battle scene opened directly, as after a search, for a player with `won` battles won.
    bool BootBattle(int32_t won = 0, int32_t tickets = 2) {
        // The save has to exist before the scene loads and reads it. The next ticket is put an
        // hour away so that no refill falls due during a test and shifts the ticket counts it
        // checks.
        WriteSave({{"Tickets", tickets}, {"TimeNextGetTicket", BattleController::FormatDueTime(Now().AddSeconds(3600))}}, won);
        Game::Scenes::RegisterGameScenes(run.Rt().Scenes());
        run.Rt().Scenes().LoadScene(GameManager::GAME_BATTLE_MODE_SCENE_NAME);
        run.Step();
        // BattleGame() can still be null while the scene loads, hence the check before
        // IsInitial(). The wait for the menu starts only once the first wait has succeeded, and
        // each has the full timeout to itself, so a false result can take up to twice that long.
        return StepUntil([this] { return BattleGame() && BattleGame()->IsInitial(); }, HomeSceneTimeoutSec) &&
               WaitShown<ScreenMenuBattleMode>(HomeSceneTimeoutSec);
    }
    std::string Text(Common::BaseLogic::UISystem::GUIScreen& screen, const char* node) {
        // Only active nodes are found, so a hidden label reads as missing. A missing node or label
        // comes back as a marker such as "<no botText>", which makes the comparison fail with a
        // readable message instead of dereferencing null.
        const Engine::GameObject* object = Tests::Finger::FindActive(screen.Owner(), node);
        const Engine::Label* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        return label ? label->Text() : "<no " + std::string(node) + ">";
    }
    // Lets the opponent finish: its whole race time and a little more.
    void WaitOutOpponent() { run.StepSeconds(Battle()->BotTimeLeft() + 0.2); }
};

TEST_F(BattleRace, TheSearchNamesBothRacersThenTheCountStartsTheRaceOnRealTime) {
    WriteSave();
    ASSERT_TRUE(OpenHomeMenu());
    // Taken before the search opens, so the later checks can tell that the search screen and the
    // battle scene both use this same opponent.
    const std::string opponent = Tickets()->BotName();
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("openBattleModeButton"));
    ASSERT_TRUE(WaitShown<ScreenFoundBot>());
    auto* found = Screen<ScreenFoundBot>();
    EXPECT_EQ(Text(*found, "playerText"), BattleData().NickName);
    EXPECT_FALSE(found->IsFound());
    // The opponent is found after WaitTimeSec, and the battle loads about two seconds later. With
    // a wait of 3.0 s this is 5.0 s, and stepping 0.6 s less stops at 4.4 s: the name is already
    // shown, but the home scene is still the current one.
    const double searchSec = found->WaitTimeSec() + 2.0;
    EXPECT_GE(found->WaitTimeSec(), 2.0);
    EXPECT_LE(found->WaitTimeSec(), 4.0);
    // It loads the battle when the staged search is over, not before; the opponent's name shows
    // once found.
    run.StepSeconds(searchSec - 0.6);
    EXPECT_TRUE(found->IsFound());
    EXPECT_EQ(Text(*found, "botText"), QTools::QLocalizationManager::Instance().GetLocalText(opponent));
    // If the lookup handed back its own key, the check above would pass on an untranslated name;
    // this one rules that out.
    EXPECT_NE(Text(*found, "botText"), opponent);
    EXPECT_EQ(Scene(), GameManager::GAME_DEFAULT_MODE_SCENE_NAME);
    ASSERT_TRUE(WaitForBattleScene());
    // The opponent raced is the one announced.
    EXPECT_EQ(Tickets()->BotName(), opponent);
    ASSERT_TRUE(WaitShown<ScreenMenuBattleMode>());
    EXPECT_TRUE(Shown<ScreenGameBattleMode>());
    // "3", "2", "1" a second apart even with the game's time slowed; the opponent waits for them.
    run.Rt().GetTime().SetTimeScale(0.25f);
    // A set, because the same digit is read on many frames. Comparing the whole set also fails if
    // the label shows any other text during the count.
    std::set<std::string> seen;
    auto* count = Screen<ScreenMenuBattleMode>();
    // At most 240 frames, four seconds at 60 frames a second. Three real seconds fit in that; a
    // count running on the slowed time would need twelve, so the loop would run out before the
    // state reached Game and the checks after it would fail.
    for (int frame = 0; frame < 60 * 4 && State() != StateGameEnum::Game; ++frame) {
        if (count && count->TimerText()) seen.insert(count->TimerText()->Text());
        EXPECT_FALSE(Battle()->IsBotRunning());
        run.Step();
    }
    run.Rt().GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(seen, (std::set<std::string>{"3", "2", "1"}));
    EXPECT_EQ(State(), StateGameEnum::Game);
    EXPECT_TRUE(Battle()->IsBotRunning());
}

TEST_F(BattleRace, ARaceWonPaysItsRewardOnceAndOffersTheNextBattleForATicket) {
    ASSERT_TRUE(BootBattle(0, 2));
    ASSERT_TRUE(WaitForRace());
    const int64_t money = Data().Money();
    const int32_t reward = Battle()->GetRewardLevel;
    // Zero is also a multiple of ten, so the next check is needed to show that there is a reward
    // at all.
    EXPECT_EQ(reward % 10, 0);
    EXPECT_GT(reward, 0);
    // Whatever the start of the race recorded is dropped here, so the single "Success" and the
    // single "CompleteBattle_1" counted below belong to the win.
    run.Haptics().ClearPlayed();
    run.Analytics().TakeRecent();
    WinRace();
    ASSERT_STREQ(BattleGame()->Result(), "won");
    EXPECT_EQ(BattleData().CountCompleteBattle, 1);
    {
        const auto events = run.Analytics().TakeRecent();
        EXPECT_EQ(std::count(events.begin(), events.end(), "CompleteBattle_1"), 1);
        // A new player's quests hold one of each mode; the battle one counts the win once.
        int battleQuests = 0;
        for (const auto& quest : Data().GetDailyQuestDataset()) {
            if (quest._dailyQuestType != Common::GameLogic::DailyQuestSystem::DailyQuestTypeEnum::CompleteLevelBattleMode) continue;
            ++battleQuests;
            EXPECT_EQ(quest._currentProgress, 1);
        }
        // Without this the loop would pass on a quest list that holds no battle quest, since its
        // progress check would not run.
        EXPECT_EQ(battleQuests, 1);
    }
    EXPECT_EQ(State(), StateGameEnum::Menu);
    EXPECT_EQ(Count(run.Haptics().Played(), "Success"), 1);
    EXPECT_EQ(Count(run.Haptics().Played(), "Failure"), 0);
    // Presses pay nothing; the win screen pays on next, once.
    EXPECT_EQ(Data().Money(), money);
    ASSERT_TRUE(WaitShown<ScreenWinBattleMode>());
    EXPECT_EQ(Screen<ScreenWinBattleMode>()->Reward(), reward);
    ASSERT_TRUE(TapWhenReady<ScreenWinBattleMode>("nextLevelButton", 4.0));
    // Calls the handler directly after the tap, as a second tap would. With a reward of 50 the
    // balance must rise by 50, not 100.
    Screen<ScreenWinBattleMode>()->OnNextLevel();
    run.StepSeconds(0.5);
    EXPECT_EQ(Data().Money(), money + reward);
    // Has to stop the test when it fails: back() on an empty list is undefined.
    ASSERT_FALSE(run.Games().RecentRequests().empty());
    EXPECT_EQ(run.Games().RecentRequests().back().Kind, "score") << "the new total goes to the leaderboard";
    EXPECT_EQ(run.Games().RecentRequests().back().Value, static_cast<double>(Data().Score()));
    ASSERT_TRUE(WaitShown<ScreenNewBattleMode>());
    auto* offer = Screen<ScreenNewBattleMode>();
    EXPECT_FALSE(offer->IsAdsRestart());
    EXPECT_EQ(Text(*offer, "countTicketsText"), "2/3");
    // The next battle: a new opponent, one ticket, the search; a second tap spends nothing.
    const std::string before = Tickets()->BotName();
    ASSERT_TRUE(TapWhenReady<ScreenNewBattleMode>("startForTicketButton"));
    // The same double call for the ticket: from 2 tickets the count must reach 1, not 0. It is
    // checked again after the battle scene has loaded, in case entering the scene took another.
    offer->OnStartForTicket();
    run.Step();
    EXPECT_EQ(BattleData().Tickets, 1);
    EXPECT_TRUE(Shown<ScreenFoundBot>());
    EXPECT_NE(Tickets()->BotName(), before);
    ASSERT_TRUE(WaitForBattleScene());
    EXPECT_EQ(BattleData().Tickets, 1);
    EXPECT_EQ(Data().Money(), money + reward);
}

TEST_F(BattleRace, ARaceLostPaysNothingAndWithoutATicketOffersOnlyTheVideo) {
    ASSERT_TRUE(BootBattle(0, 0));
    ASSERT_TRUE(WaitForRace());
    const int64_t money = Data().Money();
    // Gives the player some progress first, so the test shows that a partly run race pays nothing
    // either.
    PressRoundTargets();
    run.Haptics().ClearPlayed();
    WaitOutOpponent();
    ASSERT_STREQ(BattleGame()->Result(), "lost");
    EXPECT_EQ(Count(run.Haptics().Played(), "Failure"), 1);
    // The loss is already decided, but its screen comes after a short delay: it is absent about
    // 0.2 s after the opponent's finish and present 0.7 s later.
    EXPECT_FALSE(Shown<ScreenFailBattleMode>());
    run.StepSeconds(0.7);
    EXPECT_TRUE(Shown<ScreenFailBattleMode>());
    EXPECT_EQ(BattleData().CountCompleteBattle, 0);
    EXPECT_EQ(Data().Money(), money);
    auto* fail = Screen<ScreenFailBattleMode>();
    EXPECT_TRUE(fail->IsAdsRestart());
    EXPECT_TRUE(Tests::Finger::FindActive(fail->Owner(), "getAdsTicketsButton"));
    EXPECT_FALSE(Tests::Finger::FindActive(fail->Owner(), "startForTicketButton"));
    EXPECT_EQ(Text(*fail, "countTicketsText"), "0/3");
    // The video: another battle, no ticket spent or added.
    RewardedVideo::SetProvider([](auto onSuccess, auto, auto) { onSuccess(); });
    ASSERT_TRUE(TapWhenReady<ScreenFailBattleMode>("getAdsTicketsButton", 3.0));
    ASSERT_TRUE(WaitShown<ScreenFoundBot>());
    ASSERT_TRUE(WaitForBattleScene());
    EXPECT_EQ(BattleData().Tickets, 0);
}

TEST_F(BattleRace, ADecoyWipesTheRoundAndBringsItsTargetsBack) {
    ASSERT_TRUE(BootBattle());
    ASSERT_TRUE(WaitForRace());
    // One round done, then all but one of the second's targets.
    PressRoundTargets();
    run.StepSeconds(BattleLevels::TurnDurationSec + 0.1);
    // Rounds count from zero, so 1 is the second round.
    ASSERT_EQ(Battle()->CurrentRound(), 1);
    const size_t targets = Raised(true).size();
    // With at least three targets, leaving one still means two or more presses for the decoy to
    // wipe. The argument of PressRoundTargets is how many to leave: of 4 targets, 3 are pressed
    // and CountItemKill is 3.
    ASSERT_GE(targets, 3u);
    PressRoundTargets(1);
    run.Step(2);
    EXPECT_EQ(Battle()->CountItemKill(), static_cast<int32_t>(targets) - 1);
    const float opponentBefore = Battle()->BotProgress();
    ASSERT_FALSE(Raised(false).empty());
    Tap(*Raised(false).front());
    run.StepSeconds(0.6);
    EXPECT_EQ(Battle()->CountItemKill(), 0);
    EXPECT_EQ(Battle()->CurrentRound(), 1);
    // The finished first round still counts and the wiped presses do not: with 5 rounds, progress
    // is back at 0.2.
    EXPECT_NEAR(Battle()->PlayerProgress(), 1.0f / Battle()->CountRound(), 1e-5f);
    EXPECT_EQ(Raised(true).size(), targets);
    // The opponent runs on, untouched.
    EXPECT_GT(Battle()->BotProgress(), opponentBefore);
    EXPECT_TRUE(Battle()->IsBotRunning());
    EXPECT_EQ(Screen<ScreenGameBattleMode>()->PlayerProgress().CurrentPart(), 1);
}

TEST_F(BattleRace, TheFirstBattlesFollowTheDifficultyLadder) {
    const TypeDifficultyBotEnum ladder[] = {TypeDifficultyBotEnum::Easy,  TypeDifficultyBotEnum::Easy,   TypeDifficultyBotEnum::Middle,
                                            TypeDifficultyBotEnum::Easy,  TypeDifficultyBotEnum::Middle, TypeDifficultyBotEnum::Middle};
    for (int32_t won = 0; won < 6; ++won) {
        SCOPED_TRACE(won);
        // Ends the previous run before BootBattle writes the next save; a run writes what it still
        // holds when it ends, which could otherwise replace the new save.
        run.Restart();
        ASSERT_TRUE(BootBattle(won));
        EXPECT_EQ(Battle()->BattleBot().TypeDifficultyBot(), ladder[won]);
        const auto [fastest, slowest] = Battle()->BattleBot().TimeLevelBotRange();
        EXPECT_GE(Battle()->TimeBots(), fastest);
        EXPECT_LE(Battle()->TimeBots(), slowest);
        EXPECT_EQ(static_cast<int32_t>(Battle()->CountBallInRound().size()), Battle()->CountRound());
        for (int32_t count : Battle()->CountBallInRound()) {
            // Together with the next check: 3, 4 or 5 targets a round.
            EXPECT_GE(count, 3);
            EXPECT_LT(count, 6);
        }
    }
    // Past the ladder every difficulty turns up, by weight.
    std::set<TypeDifficultyBotEnum> drawn;
    for (int i = 0; i < 12; ++i) {
        run.Restart();
        // Seeded after the restart and before the battle loads, so the twelve draws repeat from
        // run to run. The final check needs three different difficulties among them, so changing
        // the seeds or the order of random draws can change its outcome.
        run.Rt().Rng().Seed(1000 + static_cast<uint64_t>(i));
        ASSERT_TRUE(BootBattle(20 + i));
        drawn.insert(Battle()->BattleBot().TypeDifficultyBot());
    }
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(BattleRace, LeavingMidRaceForfeitsAndPaysNothing) {
    // Starts from two wins and one ticket, so a forfeit counted as a win or charged a ticket would
    // show as a changed number.
    ASSERT_TRUE(BootBattle(2, 1));
    ASSERT_TRUE(WaitForRace());
    PressRoundTargets();
    run.StepSeconds(0.3);
    const int64_t money = Data().Money();
    ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton"));
    ASSERT_TRUE(WaitShown<ScreenExitBattleMode>());
    EXPECT_EQ(State(), StateGameEnum::Pause);
    // The opponent does not wait while the prompt is open; the board takes no press.
    const float left = Battle()->BotTimeLeft();
    const int32_t kills = Battle()->CountItemKill();
    run.StepSeconds(1.0);
    // One second was stepped; 0.9 leaves room for frame rounding. From 10.0 s left, the clock must
    // be below 9.1.
    EXPECT_LT(Battle()->BotTimeLeft(), left - 0.9f);
    // Closing goes on racing; a second back opens it again.
    ASSERT_TRUE(TapWhenReady<ScreenExitBattleMode>("closeButton"));
    run.StepSeconds(0.4);
    EXPECT_EQ(State(), StateGameEnum::Game);
    EXPECT_EQ(Battle()->CountItemKill(), kills);
    run.Rt().Input().EnqueueBack();
    ASSERT_TRUE(WaitShown<ScreenExitBattleMode>());
    ASSERT_TRUE(TapWhenReady<ScreenExitBattleMode>("exitBattleButton"));
    ASSERT_TRUE(WaitShown<ScreenAutoFailBattleMode>());
    EXPECT_STREQ(BattleGame()->Result(), "forfeited");
    EXPECT_EQ(State(), StateGameEnum::Menu);
    EXPECT_FALSE(Battle()->IsBotRunning() && State() != StateGameEnum::Menu);
    EXPECT_FALSE(Shown<ScreenFailBattleMode>());
    EXPECT_EQ(BattleData().CountCompleteBattle, 2);
    EXPECT_EQ(BattleData().Tickets, 1);
    EXPECT_EQ(Data().Money(), money);
    // A win reported after the leave changes nothing.
    BattleGame()->FinishLevel(true);
    EXPECT_EQ(BattleData().CountCompleteBattle, 2);
    ASSERT_TRUE(TapWhenReady<ScreenAutoFailBattleMode>("closeButton"));
    ASSERT_TRUE(WaitForReload());
    // Checked again after the reload, so a payout or a win added while closing the screen or
    // leaving the scene would be caught too.
    EXPECT_EQ(Data().Money(), money);
    EXPECT_EQ(BattleData().CountCompleteBattle, 2);
}

TEST_F(BattleRace, TheOpponentFinishingWhileThePromptIsOpenEndsTheBattleAsALoss) {
    ASSERT_TRUE(BootBattle());
    ASSERT_TRUE(WaitForRace());
    ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton"));
    ASSERT_TRUE(WaitShown<ScreenExitBattleMode>());
    // The exit prompt is still open here, so this passes only if the opponent's clock runs on
    // behind it and its finish closes the prompt.
    WaitOutOpponent();
    EXPECT_STREQ(BattleGame()->Result(), "lost");
    EXPECT_FALSE(Shown<ScreenExitBattleMode>());
    run.StepSeconds(0.7);
    EXPECT_TRUE(Shown<ScreenFailBattleMode>());
    EXPECT_EQ(State(), StateGameEnum::Menu);
}

// The last target pressed in the frame the opponent's countdown runs out: one result, the first.
TEST_F(BattleRace, TheLastPressAndTheOpponentsEndInOneFrameGiveOneResult) {
    ASSERT_TRUE(BootBattle());
    ASSERT_TRUE(WaitForRace());
    // Stops on the last round: with 5 rounds, when CurrentRound is 4. The limit of 40 keeps the
    // test from hanging if a round fails to advance.
    for (int round = 0; round < 40 && Battle()->CurrentRound() + 1 < Battle()->CountRound(); ++round) {
        PressRoundTargets();
        run.StepSeconds(BattleLevels::TurnDurationSec + 0.1);
    }
    ASSERT_EQ(Battle()->CurrentRound() + 1, Battle()->CountRound());
    PressRoundTargets(1);
    // The countdown has gone below zero: it ends on its next advance, the frame of the press.
    ASSERT_TRUE(StepUntil([this] { return Battle()->BotTimeLeft() <= 0.0f; }, 120.0));
    // The time left is used up but the opponent has not finished yet. The test depends on this
    // one-frame gap, so nothing may step the run between here and the press.
    ASSERT_TRUE(Battle()->IsBotRunning());
    ASSERT_EQ(Raised(true).size(), 1u);
    run.Haptics().ClearPlayed();
    const Engine::Vector2 point = Tests::ArcadeBubbles::PointOf(run, *Raised(true).front());
    // Down and up are queued together and handled by the single Step below, which puts the last
    // press in the same frame as the end of the countdown.
    run.Rt().Input().Enqueue({Engine::PointerInput::Phase::Down, 0, point});
    run.Rt().Input().Enqueue({Engine::PointerInput::Phase::Up, 0, point});
    run.Step();
    run.StepSeconds(1.5);
    EXPECT_STREQ(BattleGame()->Result(), "won");
    EXPECT_EQ(BattleData().CountCompleteBattle, 1);
    // The sum catches both endings firing, which checking the result alone would miss.
    EXPECT_EQ(Count(run.Haptics().Played(), "Success") + Count(run.Haptics().Played(), "Failure"), 1);
    EXPECT_TRUE(Shown<ScreenWinBattleMode>());
    EXPECT_FALSE(Shown<ScreenFailBattleMode>());
}

}  // namespace
