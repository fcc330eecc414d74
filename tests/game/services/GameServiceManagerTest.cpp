/*
 * Sends score, leaderboard and achievement requests through the facade and checks both the
 * callbacks and the requests that the simulated service recorded. The fixture loads the
 * achievement table, starts the two registries, hands them to the facade and, where a test needs
 * it, signs in. Facade and registries are singletons reached through Instance(), while the service
 * behind them belongs to the run. Answers of a signed-in service come only as game time is
 * stepped, so tests send, step and then read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/AchievementsController.h"
#include "game/services/FakeService.h"
#include "game/services/GameServiceManager.h"
#include "game/services/GooglePlayService.h"
#include "game/services/LeaderboardController.h"
#include "game/services/LeaderboardNames.h"
#include "game/services/SampleServicesBehavior.h"
#include "tests/support/GameRun.h"

// The games-service facade over the local games service (and over FakeService), without a scene:
// what answers at once while signed out, how reports of one achievement queue behind each other
// while reports of two run side by side, and the registries' part in every request.

namespace {

using GameServices::AchievementConfig;
using GameServices::AchievementsController;
using GameServices::FakeService;
using GameServices::GameServiceManager;
using GameServices::GooglePlayService;
using GameServices::IGameService;
using GameServices::ILeaderboard;
using GameServices::IScore;
using GameServices::LeaderboardController;
using GameServices::LeaderboardNames;
using GameServices::TimeScope;

// Counts lines equal to the whole text, each comparison adding 0 or 1, so a longer line that
// merely contains the text is not counted.
int CountLog(const std::string& text) {
    int count = 0;
    for (const auto& line : Engine::Log::Captured()) count += line.text == text;
    return count;
}

class GameServiceManagerTest : public ::testing::Test {
protected:
    GameServiceManagerTest() { Engine::Log::ClearCaptured(); }
    // The factory is static and would outlast the test, so the one that a test may have set is
    // replaced by an empty one.
    ~GameServiceManagerTest() override { GameServiceManager::SetServiceFactory({}); }

    // The registries from the authored table, started, and installed in the facade.
    GameServiceManager& WithRegistries() {
        std::optional<AchievementConfig> config = AchievementConfig::Load(run.Rt().GetResources());
        EXPECT_TRUE(config.has_value());
        // The leaderboards read the config first, because the next call moves it away.
        LeaderboardController::Instance().Init(*config);
        AchievementsController::Instance().Init(std::move(*config));
        GameServiceManager& manager = GameServiceManager::Instance();
        // The registries get these frames to start before the facade is given them.
        run.Step(3);
        manager.SetAchievementsController(&AchievementsController::Instance());
        manager.SetLeaderboardController(&LeaderboardController::Instance());
        return manager;
    }
    GameServiceManager& SignedIn() {
        GameServiceManager& manager = WithRegistries();
        bool answered = false;
        manager.Auth([&](bool ok) { answered = ok; }, true);
        run.StepSeconds(0.5);
        // An ASSERT cannot be used in a function that returns a value, so a refused sign-in is
        // recorded here and the test carries on.
        EXPECT_TRUE(answered);
        return manager;
    }
    // The achievement reports the local service has received so far, in order.
    std::vector<std::string> ProgressRequests() {
        // Collects the service's own identifiers, such as pbAchJump5, and not the names the game
        // reports with, such as Jump5. Requests of other kinds are left out.
        std::vector<std::string> ids;
        for (const auto& r : run.Games().RecentRequests())
            if (r.Kind == "progress") ids.push_back(r.Id);
        return ids;
    }

    Tests::GameRun run;
};

TEST_F(GameServiceManagerTest, SignedOutTheAnsweringRequestsAnswerBeforeTheyReturnAndReportsAreDropped) {
    GameServiceManager& manager = WithRegistries();
    // Each start value is the opposite of the expected answer, so a callback that never runs fails
    // the test: true must become false, -1 must become 0.
    bool scoreAnswer = true;
    int64_t score = -1;
    bool boardAnswered = false;
    std::shared_ptr<ILeaderboard> board;
    manager.ReportScore(LeaderboardNames::Main, 50, [&](bool ok) { scoreAnswer = ok; });
    manager.GetScore(LeaderboardNames::Main, [&](int64_t value) { score = value; });
    manager.LoadLeaderboard(LeaderboardNames::Main, 10, false, TimeScope::AllTime, [&](std::shared_ptr<ILeaderboard> b, std::shared_ptr<IScore>) {
        boardAnswered = true;
        board = b;
    });
    EXPECT_FALSE(scoreAnswer);
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(boardAnswered);
    EXPECT_EQ(board, nullptr);
    // One line for each of the three requests above that carry a callback.
    EXPECT_EQ(CountLog("Game service didn't authenticate!"), 3);
    manager.ReportProgress("Jump5", 1.0f);
    manager.ActivateAchievement("Jump5");
    // Gives a report that had been queued instead of dropped the time to reach the service.
    run.StepSeconds(1.0);
    EXPECT_EQ(run.Games().RequestCount(), 0u) << "nothing reached the service";
    EXPECT_FALSE(manager.IsAutheticated());
    EXPECT_EQ(manager.GetNickName(), "");
}

TEST_F(GameServiceManagerTest, ReportsForOneAchievementGoOneAfterAnotherAndTwoAchievementsGoSideBySide) {
    GameServiceManager& manager = SignedIn();
    // Remembers how many requests were made before the reports, so that the values read at the end
    // come from this test's reports alone.
    const uint64_t before = run.Games().RequestCount();
    manager.ReportProgress("Jump5", 0.2f);
    manager.ReportProgress("Jump5", 0.6f);
    manager.ReportProgress("Jump5", 1.0f);
    manager.ReportProgress("TakeStar5", 1.0f);
    run.Step();
    // The first Jump5 report and the TakeStar5 report are out; the other two wait for answers.
    EXPECT_EQ(ProgressRequests(), (std::vector<std::string>{"pbAchJump5", "pbAchTakeStar5"}));
    auto* service = dynamic_cast<GooglePlayService*>(manager.ActiveService());
    ASSERT_NE(service, nullptr);
    // This list uses the game's names and holds an achievement once while a report of it is under
    // way, however many more are waiting.
    EXPECT_EQ(service->AchievementsProcessing(), (std::vector<std::string>{"Jump5", "TakeStar5"}));
    // Each step of 0.35 s is long enough for one answer, which releases the next waiting report.
    // The total of sent reports goes from 2 to 3 to 4, and the third step brings the last answer
    // and empties the list.
    run.StepSeconds(0.35);
    EXPECT_EQ(ProgressRequests().size(), 3u) << "the second Jump5 report went when the first was answered";
    run.StepSeconds(0.35);
    EXPECT_EQ(ProgressRequests().size(), 4u);
    run.StepSeconds(0.35);
    EXPECT_TRUE(service->AchievementsProcessing().empty());
    std::vector<double> jumpValues;
    for (const auto& r : run.Games().RecentRequests())
        if (r.Number > before && r.Id == "pbAchJump5") jumpValues.push_back(r.Value);
    ASSERT_EQ(jumpValues.size(), 3u);
    const double expected[] = {20.0, 60.0, 100.0};  // in order, as 0..100
    // Compared with a tolerance because the reports start as floats: 0.2f times 100 is not exactly
    // 20.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(jumpValues[i], expected[i], 1e-4) << i;
    EXPECT_DOUBLE_EQ(run.Games().Achievements().at("pbAchJump5"), 100.0);
}

// An unknown name leaves the callbacks uncalled even when signed in, whereas the signed-out
// requests for a known board are answered at once. A caller must not make its progress depend on
// an answer here.
TEST_F(GameServiceManagerTest, IdentifiersTheRegistriesDoNotKnowAreDroppedAndLeaderboardRequestsGetNoAnswer) {
    GameServiceManager& manager = SignedIn();
    const uint64_t before = run.Games().RequestCount();
    int answers = 0;
    manager.ReportProgress("NoSuchAchievement", 1.0f);
    manager.ReportScore("other_board", 5, [&](bool) { ++answers; });
    manager.GetScore("other_board", [&](int64_t) { ++answers; });
    manager.LoadLeaderboard("other_board", 5, false, TimeScope::Today, [&](auto, auto) { ++answers; });
    // Twice the half second in which other tests get their answers, so silence here means that no
    // answer is coming.
    run.StepSeconds(1.0);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(run.Games().RequestCount(), before);
}

TEST_F(GameServiceManagerTest, TheLeaderboardAsksForEveryRowButKeepsItsRangeWithinAHundred) {
    GameServiceManager& manager = SignedIn();
    std::shared_ptr<ILeaderboard> board;
    std::shared_ptr<IScore> own;
    bool answered = false;
    // Gives the player a row of their own before the board is loaded, which the row count and the
    // own score below depend on. The empty callback shows that an answer is optional.
    manager.ReportScore(LeaderboardNames::Main, 40, {});
    run.StepSeconds(0.5);
    manager.LoadLeaderboard(LeaderboardNames::Main, 500, false, TimeScope::AllTime, [&](std::shared_ptr<ILeaderboard> b, std::shared_ptr<IScore> s) {
        answered = true;
        board = b;
        own = s;
    });
    EXPECT_FALSE(answered) << "the answer comes after the service's delay";
    run.StepSeconds(0.5);
    ASSERT_TRUE(answered);
    ASSERT_NE(board, nullptr);
    // The 500 rows asked for are cut to a range of 100, yet the scores below are not cut by it:
    // they hold all rivals and the player.
    EXPECT_EQ(board->GetRange().count, 100);
    EXPECT_EQ(board->Scores().size(), static_cast<size_t>(run.Games().Rivals().All().size() + 1)) << "every row, the player's too";
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Value(), 40);
    EXPECT_EQ(own->UserName(), run.Games().LocalUserName());
    // At least one rival has more than 40, so the player is not first.
    EXPECT_GT(own->Rank(), 1);
}

TEST_F(GameServiceManagerTest, GetScoreOfAPlayerWithoutAnEntryIsZero) {
    GameServiceManager& manager = SignedIn();
    // Starts at -1 so that an answer of zero can be told from no answer at all.
    int64_t score = -1;
    manager.GetScore(LeaderboardNames::Main, [&](int64_t value) { score = value; });
    run.StepSeconds(0.5);
    EXPECT_EQ(score, 0);
}

TEST_F(GameServiceManagerTest, ShowLeaderboardSignedOutAndRefusedLogsTwoLinesAndOpensNothing) {
    WithRegistries();
    run.Games().SetSignInFails(true);
    GameServiceManager::ShowLeaderboard();
    run.StepSeconds(0.5);
    // The first line comes from the attempt to sign in that a signed-out call makes by itself, the
    // second from its refusal; the start line of the board's own window must then be missing.
    EXPECT_EQ(CountLog("User didn't authenticate! Try auth.."), 1);
    EXPECT_EQ(CountLog("User didn't authenticate! Cancel."), 1);
    EXPECT_EQ(CountLog("ShowLeaderboardUI start!"), 0);
}

TEST_F(GameServiceManagerTest, FakeServiceRanksThePlayerAmongTwentyMadeUpScoresAfterTwoSeconds) {
    // Set before the facade is first asked for in this test, so that the service it makes is the
    // fake one.
    GameServiceManager::SetServiceFactory([] { return std::make_unique<FakeService>(); });
    GameServiceManager& manager = WithRegistries();
    bool signedIn = false;
    manager.Auth([&](bool ok) { signedIn = ok; }, false);
    EXPECT_TRUE(signedIn) << "the fake answers at once";
    auto* fake = dynamic_cast<FakeService*>(manager.ActiveService());
    ASSERT_NE(fake, nullptr);
    ASSERT_EQ(fake->Board().Scores().size(), 20u);
    // Values fall as ranks rise, with rank r holding 21 - r: the first row holds 20 and rank 20
    // holds 1.
    EXPECT_EQ(fake->Board().Scores()[0]->Value(), 20);
    EXPECT_EQ(fake->Board().Scores()[19]->Rank(), 20);
    EXPECT_EQ(fake->Board().MaxRange(), 999u);
    bool reported = false;
    manager.ReportScore(LeaderboardNames::Main, 15, [&](bool ok) { reported = ok; });
    // The two steps stand on either side of the two-second delay: 1.9 s is too early, 2.1 s is
    // past it.
    run.StepSeconds(1.9);
    EXPECT_FALSE(reported);
    run.StepSeconds(0.2);
    EXPECT_TRUE(reported);
    // The player's report adds a row to the twenty instead of replacing one.
    EXPECT_EQ(fake->Board().Scores().size(), 21u);
    // Ranks 7 to 20 hold values 14 down to 1, all below 15: the highest of those ranks.
    EXPECT_EQ(fake->Board().LocalUserScore()->Rank(), 20);
    EXPECT_EQ(fake->Board().LocalUserScore()->Value(), 15);
    int64_t score = -1;
    // The fake does answer for a board it does not know, at once and with zero, while the same
    // request to the signed-in local service stays unanswered.
    manager.GetScore("unknown", [&](int64_t value) { score = value; });
    EXPECT_EQ(score, 0);
    EXPECT_EQ(CountLog("Leaderboard not found"), 1);
}

}  // namespace

namespace {

using GameServices::SampleServicesBehavior;

// The jump count is kept by the achievements controller and not by the panel, so it goes on after
// the panel is destroyed: four jumps show 4 of 5 as 80%, the fifth earns Jump5, and five more
// without a listener reach 10.
TEST_F(GameServiceManagerTest, TheTestPanelCountsJumpsPastBothLimitsAndHandsTheListenerBackWhenItGoes) {
    SignedIn();
    auto* object = run.World().CreateObject("panel");
    auto& panel = object->AddComponent<SampleServicesBehavior>();
    panel.Open();
    EXPECT_EQ(AchievementsController::Instance().AchievementListener(), &panel);
    EXPECT_NE(panel.TableText().find("Achievement(Jump5): Value=0(0.0%)\n"), std::string::npos);
    for (int i = 0; i < 4; ++i) panel.OnIncrementJump();
    EXPECT_NE(panel.TableText().find("Achievement(Jump5): Value=4(80.0%)\n"), std::string::npos);
    EXPECT_EQ(panel.EarnedText(), "");
    panel.OnIncrementJump();
    EXPECT_EQ(panel.EarnedText(), "Jump5\n");
    panel.OnReportScore();
    run.StepSeconds(0.5);
    EXPECT_EQ(panel.LastTestScore(), 102);
    EXPECT_EQ(panel.LastReport(), "Report progress is success");
    run.World().Destroy(object);
    // The listener is checked only after a frame has run, which lets the destruction of the panel
    // take effect.
    run.Step();
    EXPECT_EQ(AchievementsController::Instance().AchievementListener(), nullptr) << "no banner presenter in this run: none";
    for (int i = 0; i < 5; ++i) AchievementsController::Instance().Increment(StatisticValues::Jump, 1);  // earns Jump10 with no listener
    EXPECT_EQ(AchievementsController::Instance().StatisticValue(StatisticValues::Jump), 10);
}

}  // namespace
