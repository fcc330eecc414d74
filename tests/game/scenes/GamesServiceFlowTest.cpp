/*
 * Drives the home scene frame by frame through the shared fixture and compares what the game did
 * with what the service behind run.Games() recorded. A test boots, waits for the start-up sign-in
 * to be answered, then taps buttons by name through the finger and steps time on until the
 * expected screen shows. The save, the settings, a player's sign-out and the scores already taken
 * outlive run.Restart(), while failure switches set on the service do not, so a restart followed
 * by a boot is how the tests look at a later launch. Setting a switch, booting and waiting must
 * keep their order, because the sign-in runs by itself during start-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/storage/Settings.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/services/AchievementBannerPresenter.h"
#include "game/services/AchievementsController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/LeaderboardController.h"
#include "game/ui/framework/LevelButton.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/ScreenAchievementBanner.h"
#include "game/ui/screens/home/ScreenAchievements.h"
#include "game/ui/screens/home/ScreenLeaderboard.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenSignIn.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "game/ui/screens/home/PopupDailyQuest.h"
#include "tests/game/scenes/ClassicFlowFixture.h"

// The games service, achievements and analytics played through the real home scene: the sign-in
// at start, statistics and the banner, the leaderboard after a win, the menu's buttons, and the
// events of a first launch.

namespace {

using Common::BaseLogic::UISystem::GameScreen::PopupDailyQuest;

using Common::BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using Common::BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using Common::BaseLogic::UISystem::GameScreen::ScreenWin;
using Common::BaseLogic::UISystem::GameScreen::GUIElements::LevelButton;
using Common::BaseLogic::UISystem::MenuScreen::ScreenAchievementBanner;
using Common::BaseLogic::UISystem::MenuScreen::ScreenAchievements;
using Common::BaseLogic::UISystem::MenuScreen::ScreenLeaderboard;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenSignIn;
using Common::BaseLogic::UISystem::MenuScreen::ScreenTop;
using Common::GameLogic::DefaultMode::ObjectSystem::BubbleItem;
using GameServices::AchievementBannerPresenter;
using GameServices::AchievementsController;
using GameServices::GameServiceManager;
using Platform::LeaderboardTimeScope;

// Id of the board that Standing() reads; the score checks below rest on the game reporting to this
// same id.
constexpr const char* kBoard = "pbMainBoardAll01";

class GamesServiceFlow : public Tests::ClassicFlowTest {
protected:
    // Asks IsAwake() before Instance(), so it can be called while the scene, and the manager with
    // it, is not up; that case counts as signed out.
    bool SignedIn() { return GameServiceManager::IsAwake() && GameServiceManager::Instance().IsAutheticated(); }
    // The start-up sign-in has been answered (either way) and the achievements have started.
    bool WaitForStartUp() {
        // No pending request is also true before the first one is sent, so the request count must
        // be above zero as well; without that part the wait could end before the sign-in was even
        // asked for.
        return StepUntil([this] { return AchievementsController::IsAwake() && AchievementsController::Instance().IsStarted() &&
                                         run.Games().PendingCount() == 0 && run.Games().RequestCount() > 0; },
                         HomeSceneTimeoutSec);
    }
    // The player's own row on the board for one time scope. It is empty while the service has
    // taken no score from the player, so tests that cannot rule this out check has_value() before
    // reading it.
    std::optional<Platform::LeaderboardRow> Standing(LeaderboardTimeScope scope = LeaderboardTimeScope::AllTime) {
        return run.Games().Standings(kBoard, scope, 1, false).LocalUserRow;
    }
    // Clears the level by swiping its raised rows, at most once for each of two faces, and reports
    // success only when the game is paused and the win screen has come up.
    bool WinLevel() {
        for (int face = 0; face < 2 && State() == StateGameEnum::Game; ++face) {
            finger.SwipeRaisedRows();
            // Time for the board to turn to its other face; swiping sooner would find the wrong
            // rows. The loop condition then ends the passes early if the level is already over.
            run.StepSeconds(1.2);
        }
        return State() == StateGameEnum::Pause && WaitShown<ScreenWin>(2.0);
    }
    // The first level from a first launch, won and paid, up to the next level's start.
    bool PlayLevelToTheNext() {
        if (!WaitForPlay() || !WinLevel() || !TapNext()) return false;
        return WaitForReload();
    }
    // The menu's Free button, the first board, and one press on it.
    void FirstFreePress() {
        // The ASSERT macros return without a value, which is why this helper is void and reports
        // through the test's failures and not through a result.
        ASSERT_TRUE(TapWhenReady<ScreenMenu>("openFreeModeButton"));
        ASSERT_TRUE(WaitShown<ScreenSelectFree>(1.0));
        const std::vector<LevelButton*> tiles = Screen<ScreenSelectFree>()->LevelButtons();
        // Looks for the tile by its level index, which counts from 0, so the order in which the
        // screen hands out its tiles does not matter.
        auto first = std::find_if(tiles.begin(), tiles.end(), [](LevelButton* t) { return t->IndexLevel() == 0; });
        ASSERT_NE(first, tiles.end());
        ASSERT_TRUE(finger.TapObject((*first)->Owner()));
        ASSERT_TRUE(WaitShown<ScreenGameFreeMode>(1.0));
        const std::vector<BubbleItem*> raised = finger.RaisedFacingBubbles();
        ASSERT_FALSE(raised.empty());
        // Exactly one press: the achievement test expects the FreeMode statistic to stand at 1
        // after it.
        finger.Tap(*raised.front());
    }
    // Reads the settings, not the save, and gives 0 for a statistic that was never written.
    int Statistic(const char* name) { return run.Rt().GetSettings().GetInt(name, 0); }
    // Takes the events out of the log, so a second call returns only those sent since the first.
    // The first-launch test relies on this: its last comparison no longer holds the INIT_FIREBASE
    // it took at the start.
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const std::string& e : run.Analytics().TakeRecent()) events.push_back(e);
        return events;
    }
};

TEST_F(GamesServiceFlow, TheStartUpSignInIsSilentRefusedOnceWhenTheServiceSaysNoAndKnowsThePlayerOnTheNextStart) {
    // A refusing service: the run goes on signed out and tries no more.
    run.Games().SetSignInFails(true);
    BootHomeWithProgress(1, 0);
    // Set a second time because a restart puts the service back to answering, as the next start
    // below relies on. Having it set on both sides of the boot keeps the refusal in force for the
    // sign-in that is waited for next.
    run.Games().SetSignInFails(true);
    ASSERT_TRUE(WaitForStartUp());
    EXPECT_FALSE(SignedIn());
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    // Gives a retry time to happen; the count below would prove little if it were taken right
    // after the first answer.
    run.StepSeconds(3.0);
    int signIns = 0;
    // The comparison adds 1 for a sign-in and 0 for other kinds of request.
    for (const auto& r : run.Games().RecentRequests()) signIns += r.Kind == "signin";
    EXPECT_EQ(signIns, 1) << "not retried in the same run";
    EXPECT_EQ(run.Games().RecentRequests().front().Id, "silent") << "the start-up sign-in never asks";
    EXPECT_FALSE(Shown<ScreenSignIn>());

    // The next start: signed in silently under a made-up name, the registries in place.
    run.Restart();
    BootHome();
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_TRUE(SignedIn());
    const std::string name = run.Games().LocalUserName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(GameServiceManager::Instance().GetNickName(), name);
    EXPECT_NE(GameServiceManager::Instance().AchievementsController(), nullptr);
    EXPECT_NE(GameServiceManager::Instance().LeaderboardController(), nullptr);

    // Signed out by the player: later starts leave them signed out until they sign in.
    run.Games().SignOut();
    // Unlike the refusal switch, the sign-out must survive this restart; the silent sign-in of the
    // next start is then answered with no.
    run.Restart();
    BootHome();
    ASSERT_TRUE(WaitForStartUp());
    EXPECT_FALSE(SignedIn());
}

TEST_F(GamesServiceFlow, AFirstLaunchSendsItsEventsInOrderAndEveryWinReportsTheTotalInTheFrameOfTheGain) {
    BootHome();
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_TRUE(SignedIn());
    // Compared before a level is played, and it also empties the log for the comparison after the
    // three wins.
    EXPECT_EQ(Events(), std::vector<std::string>{"INIT_FIREBASE"});
    std::vector<int64_t> reported;
    for (int level = 1; level <= 3; ++level) {
        // From the second level on, the menu's play starts it.
        // A new player's first win opens the daily quests before the menu.
        if (level > 1) {
            // Either screen may come first, so the wait accepts both. Waiting for the menu alone
            // would time out behind the quest popup after the first win.
            ASSERT_TRUE(StepUntil([this] { return Shown<ScreenMenu>() || Shown<PopupDailyQuest>(); }, HomeSceneTimeoutSec)) << level;
            if (Shown<PopupDailyQuest>()) ASSERT_TRUE(TapWhenReady<PopupDailyQuest>("closeButton")) << level;
            ASSERT_TRUE(WaitShown<ScreenMenu>() && TapWhenReady<ScreenMenu>("playButton")) << level;
        }
        ASSERT_TRUE(WaitForPlay()) << level;
        ASSERT_TRUE(WinLevel()) << level;
        ScreenWin* win = Screen<ScreenWin>();
        ASSERT_NE(win, nullptr);
        // Lets the win screen come to rest before its button is tapped and before the score and
        // the request count are noted.
        run.StepSeconds(2.2);
        // The tap that pays the level: the score grows and the report goes out in that frame.
        const int64_t scoreBefore = Data().Score();
        const uint64_t requestsBefore = run.Games().RequestCount();
        ASSERT_TRUE(finger.TapObject(win->NextLevelButton()->Owner()));
        // Steps one frame at a time and stops in the frame where the score changes, so that the
        // newest request can be tied to that frame. Before each step the request count must still
        // be the old one. The limit of 120 frames ends the wait if no payment comes, and the
        // assertion after the loop then fails.
        for (int frame = 0; frame < 120 && Data().Score() == scoreBefore; ++frame) {
            EXPECT_EQ(run.Games().RequestCount(), requestsBefore) << "nothing is reported before the gain";
            run.Step();
        }
        ASSERT_GT(Data().Score(), scoreBefore) << level;
        // The newest request of the run; if another kind of request followed the score in the same
        // frame, this check would fail.
        const auto& last = run.Games().RecentRequests().back();
        EXPECT_EQ(last.Kind, "score") << "reported in the frame of the gain";
        // The report carries the whole score and not the gain: a player with 20 points who wins 5
        // reports 25. The service keeps values as double, hence the cast.
        EXPECT_EQ(last.Value, static_cast<double>(Data().Score()));
        reported.push_back(static_cast<int64_t>(last.Value));
        ASSERT_TRUE(WaitForReload()) << level;
    }
    // Sorted order alone would accept equal totals; the strict growth comes from the check against
    // scoreBefore in each round.
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    // Levels are counted from 1 in the event names, and one event is expected for each win, with
    // nothing else in between.
    EXPECT_EQ(Events(), (std::vector<std::string>{"CompleteLevel_1", "CompleteLevel_2", "CompleteLevel_3"}));
    EXPECT_EQ(Standing()->Value, Data().Score());
}

TEST_F(GamesServiceFlow, TheRankRisesAfterAScoreGainAndTheLeaderboardHighlightsThePlayer) {
    // Puts 20 points in the save while the board has no score of this player, so the sign-in has
    // something to catch up on.
    BootHomeWithProgress(1, 0, [](DataManager& data) { data.AddScore(20); });
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_TRUE(SignedIn());
    // The sign-in found less on the board than the save holds and reported the save's score.
    run.StepSeconds(1.0);
    ASSERT_TRUE(Standing().has_value());
    EXPECT_EQ(Standing()->Value, 20);
    // Copied before the level is played, because Standing() reads the board anew on each call.
    const int32_t rankBefore = Standing()->Rank;

    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("playButton"));
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(WinLevel());
    ASSERT_TRUE(TapNext());
    // A smaller rank is a better place. Checked straight after the tap, before waiting for the
    // reload, so a report sent only with the next scene would come too late.
    EXPECT_LT(Standing()->Rank, rankBefore) << "the service took the report made in the frame of the payout";

    ASSERT_TRUE(WaitForReload());
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("singInServiceButton")) << "signed in, the button opens the leaderboard";
    ASSERT_TRUE(WaitShown<ScreenLeaderboard>());
    ScreenLeaderboard* board = Screen<ScreenLeaderboard>();
    // The screen shows before its rows arrive; ShownPage() stays empty until the service has
    // answered.
    ASSERT_TRUE(StepUntil([&] { return board->ShownPage().has_value(); }, 1.0));
    const auto& page = *board->ShownPage();
    ASSERT_TRUE(page.player.has_value());
    EXPECT_EQ(page.player->rank, Standing()->Rank);
    EXPECT_EQ(page.player->value, Data().Score());
    // One highlighted row and no more: neither a page without the player nor one that lists them
    // twice passes.
    EXPECT_EQ(std::count_if(page.rows.begin(), page.rows.end(), [](const auto& r) { return r.isPlayer; }), 1);

    // A tab asked for and another right after: only the last one's rows show.
    board->OnToday();
    // No frame is stepped between the two calls, so the first request is still open when the
    // second is made, and its answer must not replace the week's rows.
    board->OnWeek();
    run.StepSeconds(1.0);
    EXPECT_EQ(board->Scope(), LeaderboardTimeScope::Week);
    ASSERT_TRUE(board->ShownPage().has_value());
    // Compared with the week's own standing, since the rank may differ from the all-time one used
    // above.
    EXPECT_EQ(board->ShownPage()->player->rank, Standing(LeaderboardTimeScope::Week)->Rank);
}

TEST_F(GamesServiceFlow, AnAchievementEarnedAtItsLimitShowsItsBannerOnceAndNeverAgain) {
    // With the tutor unfinished, the first Free board opens with the tutor screen on it; finishing
    // it beforehand leaves the board free for the press.
    BootHomeWithProgress(1, 0, [](DataManager& data) { data.FinishTutor(); });
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    FirstFreePress();
    EXPECT_EQ(Statistic("FreeMode"), 1);
    ASSERT_TRUE(StepUntil([this] { return Shown<ScreenAchievementBanner>(); }, 1.0)) << "the banner comes over the board";
    EXPECT_EQ(Screen<ScreenAchievementBanner>()->Title(), "Free Spirit");
    run.StepSeconds(0.5);
    // at() throws if the service never took this achievement, so a missing report fails here as
    // well as a partial one.
    EXPECT_DOUBLE_EQ(run.Games().Achievements().at("pbAchFreeMode1"), 100.0) << "reported to the service";
    run.StepSeconds(4.0);
    EXPECT_FALSE(Shown<ScreenAchievementBanner>());

    // The statistic grows again: the achievement is not earned (nor shown) a second time.
    DataManager::Instance().IncrementStatistic(StatisticValues::FreeMode, 1);
    run.StepSeconds(1.0);
    EXPECT_FALSE(Shown<ScreenAchievementBanner>());
    // Shown() keeps the banners of this run in order. A single entry, although the statistic has
    // grown to 2, proves that the second increment queued nothing.
    EXPECT_EQ(AchievementBannerPresenter::Instance().Shown(), std::vector<AchievementNames>{AchievementNames::FreeMode1});

    // Two limits passed by one increment: both, in table order, one banner after the other.
    DataManager::Instance().IncrementStatistic(StatisticValues::Jump, 10);
    // The jump count goes from 0 to 10 at once and so passes 5 and 10 together. The wait is long
    // enough for the second banner to follow the first, and the list still begins with the
    // FreeMode1 of before.
    run.StepSeconds(8.0);
    EXPECT_EQ(AchievementBannerPresenter::Instance().Shown(),
              (std::vector<AchievementNames>{AchievementNames::FreeMode1, AchievementNames::Jump5, AchievementNames::Jump10}));

    // A new run: what was earned is earned, reported again, and shown no more.
    run.Restart();
    BootHome();
    ASSERT_TRUE(WaitForStartUp());
    run.StepSeconds(2.0);
    EXPECT_TRUE(AchievementBannerPresenter::Instance().Shown().empty());
    const auto& earned = AchievementsController::Instance().EarnedAchievements();
    // The three are FreeMode1, Jump5 and Jump10, known again from what was stored, while the
    // presenter's list for the new run stays empty.
    EXPECT_EQ(earned.size(), 3u);
}

TEST_F(GamesServiceFlow, StatisticsSurviveARestartWithoutTheSaveFile) {
    BootHomeWithProgress(1, 0, [](DataManager& data) { data.FinishTutor(); });
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    FirstFreePress();
    run.StepSeconds(1.0);
    run.Restart();
    // Deleted after the restart and before the boot: the ended run can no longer write the files
    // back and the new one has not read them yet. The .bak copy goes too, and a file that does not
    // exist is no error here, as the result of remove is not looked at.
    for (const char* file : {"MainProfile.json", "MainProfile.json.bak"}) std::remove(run.DataFile(file).c_str());
    BootHome();
    ASSERT_TRUE(WaitForStartUp());
    // The earlier run had reached level index 1, so 0 shows that the save is really gone;
    // otherwise the statistic checked next could have come from it.
    EXPECT_EQ(Data().LastLevel(), 0) << "a fresh profile";
    EXPECT_EQ(AchievementsController::Instance().StatisticValue(StatisticValues::FreeMode), 1);
    const auto& earned = AchievementsController::Instance().EarnedAchievements();
    EXPECT_NE(std::find(earned.begin(), earned.end(), AchievementNames::FreeMode1), earned.end());
}

TEST_F(GamesServiceFlow, ReportsThatFailedReachTheServiceAtTheNextSignIn) {
    BootHomeWithProgress(1, 0, [](DataManager& data) { data.FinishTutor(); });
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_TRUE(SignedIn());
    // Switched on only after the sign-in has succeeded: the player is signed in, but the reports
    // that follow are refused.
    run.Games().SetAnswersFail(true);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    FirstFreePress();
    // Presses bubbles until none is raised, with 30 as a bound against looping on. The list is
    // fetched again in each round because a press changes which bubbles are raised.
    for (int i = 0; i < 30; ++i) {
        const std::vector<BubbleItem*> raised = finger.RaisedFacingBubbles();
        if (raised.empty()) break;
        finger.Tap(*raised.front());
    }
    ASSERT_TRUE(TapWhenReady<ScreenTop>("backButton"));
    run.StepSeconds(1.0);
    ASSERT_GT(Data().Score(), 0);
    EXPECT_FALSE(Standing().has_value()) << "the report was refused";
    // count() and not at(), since the entry is expected to be missing.
    EXPECT_EQ(run.Games().Achievements().count("pbAchFreeMode1"), 0u);

    run.Restart();  // the service answers again
    BootHome();
    ASSERT_TRUE(WaitForStartUp());
    // The reports kept from the failed run go out after the sign-in, so they need some time beyond
    // the start-up wait.
    run.StepSeconds(1.5);
    ASSERT_TRUE(Standing().has_value());
    EXPECT_EQ(Standing()->Value, Data().Score());
    EXPECT_DOUBLE_EQ(run.Games().Achievements().at("pbAchFreeMode1"), 100.0);
}

TEST_F(GamesServiceFlow, SignedOutTheMenuButtonAsksOnTheSheetAndAYesSignsInAndOpensTheAchievementsFromTheBoard) {
    run.Games().SetSignInFails(true);
    BootHomeWithProgress(1, 0);
    run.Games().SetSignInFails(true);
    ASSERT_TRUE(WaitForStartUp());
    ASSERT_FALSE(SignedIn());
    // Lifted only after the start-up sign-in was refused: the player stays signed out, yet a
    // sign-in they ask for can now succeed.
    run.Games().SetSignInFails(false);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("singInServiceButton"));
    ASSERT_TRUE(WaitShown<ScreenSignIn>(1.0));
    ScreenSignIn* sheet = Screen<ScreenSignIn>();
    // The same sheet serves two uses: a prompt for a signed-out player here, and the account view
    // for a signed-in one further down.
    EXPECT_TRUE(sheet->IsPrompt());
    ASSERT_TRUE(TapWhenReady<ScreenSignIn>("newNameButton"));
    // Copied after the new name is drawn and before the sign-in tap, which puts the sheet away.
    const std::string chosen = sheet->ShownName();
    ASSERT_TRUE(TapWhenReady<ScreenSignIn>("signInButton"));
    run.StepSeconds(1.0);
    ASSERT_TRUE(SignedIn());
    EXPECT_EQ(run.Games().LocalUserName(), chosen);
    EXPECT_FALSE(Shown<ScreenLeaderboard>()) << "the first press signs in; the next opens the board";
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("singInServiceButton"));
    ASSERT_TRUE(WaitShown<ScreenLeaderboard>());
    ASSERT_TRUE(TapWhenReady<ScreenLeaderboard>("achievementsButton"));
    ASSERT_TRUE(WaitShown<ScreenAchievements>());
    EXPECT_EQ(Screen<ScreenAchievements>()->RowCount(), 9u);
    ASSERT_TRUE(TapWhenReady<ScreenAchievements>("closeButton"));
    run.StepSeconds(0.5);

    // The account sheet signs out: the board closes and the menu's button asks again.
    ASSERT_TRUE(TapWhenReady<ScreenLeaderboard>("accountButton"));
    ASSERT_TRUE(WaitShown<ScreenSignIn>(1.0));
    EXPECT_FALSE(Screen<ScreenSignIn>()->IsPrompt());
    // On the account view this button signs out, as the checks after it show.
    ASSERT_TRUE(TapWhenReady<ScreenSignIn>("secondaryButton"));
    run.StepSeconds(0.5);
    EXPECT_FALSE(SignedIn());
    EXPECT_FALSE(Shown<ScreenLeaderboard>());
}

TEST_F(GamesServiceFlow, ASheetLeftOpenWhenTheSceneGoesDeclinesOnceAndThePlayerStaysOut) {
    run.Games().SetSignInFails(true);
    BootHomeWithProgress(1, 0);
    run.Games().SetSignInFails(true);
    ASSERT_TRUE(WaitForStartUp());
    run.Games().SetSignInFails(false);
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("achievementsButton")) << "signed out, the achievements ask for a sign-in first";
    ASSERT_TRUE(WaitShown<ScreenSignIn>(1.0));
    // Reloads the scene while the sheet is still waiting for an answer. Its end has to count as a
    // no: no sign-in, and no achievements screen opened later on.
    GameManager::Instance().LoadDefaultMode();
    ASSERT_TRUE(WaitForReload());
    run.StepSeconds(1.0);
    EXPECT_FALSE(SignedIn());
    EXPECT_FALSE(Shown<ScreenAchievements>());
    // The next ask opens the sheet again: the first prompt was answered and closed.
    ASSERT_TRUE(WaitShown<ScreenMenu>());
    ASSERT_TRUE(TapWhenReady<ScreenMenu>("achievementsButton"));
    ASSERT_TRUE(WaitShown<ScreenSignIn>(1.0));
    ASSERT_TRUE(TapWhenReady<ScreenSignIn>("signInButton"));
    // Here the sign-in leads straight on to the screen that was asked for, unlike the leaderboard
    // button, which needs a second press.
    ASSERT_TRUE(WaitShown<ScreenAchievements>());
}

}  // namespace
