/*
 * Exercises the local games service against one games.json in a scratch folder, with both of its
 * clocks under the test's control. The date in now decides which day and week a score belongs to,
 * while clockSec only makes pending answers arrive. A request stores its callback, and Answer
 * moves the time on and delivers it. Creating another service with Make reads the same file again,
 * which stands for the next run of the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "platform/games/LocalGamesService.h"
#include "tests/support/ScratchFolder.h"

// The local games service on its own: the player and what they reached survive in the data
// folder, signed-out and refusing services answer without changing anything, and the made-up
// rivals make a board that a new player climbs.

namespace {

using Platform::LeaderboardTimeScope;
using Platform::LocalGamesService;

class LocalGamesServiceTest : public ::testing::Test {
protected:
    // The clock function reads now at each call, so a test changes the date of a running service
    // by assigning the member. It captures the fixture and must not outlive it.
    std::unique_ptr<LocalGamesService> Make() {
        return std::make_unique<LocalGamesService>(folder.File("games.json"), [this] { return now; });
    }
    // Runs the service's clock past its answer delay.
    void Answer(LocalGamesService& games) {
        // Update takes a running time, not a step. The sum is kept in the fixture so that it never
        // goes backwards, even when a test makes a second service. The extra 0.01 puts it clearly
        // past the delay.
        clockSec += LocalGamesService::AnswerDelaySec + 0.01;
        games.Update(clockSec);
    }
    bool SignIn(LocalGamesService& games, bool silent) {
        std::optional<bool> result;
        // The callback writes to a local variable, so the answer has to arrive before this method
        // returns.
        games.Authenticate(silent, [&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value()) << "answers come later";
        Answer(games);
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }
    // An empty result means that no answer came, which is different from false, a request that was
    // refused.
    std::optional<bool> Report(LocalGamesService& games, int64_t score) {
        std::optional<bool> result;
        games.ReportScore("board", score, [&](bool ok) { result = ok; });
        Answer(games);
        return result;
    }

    Tests::ScratchFolder folder{"games"};
    // A Tuesday, so a test can go one day forward and stay within the same week.
    Engine::DateTime now = Engine::DateTime::FromParts(2026, 12, 22, 12, 0, 0);
    double clockSec = 0;
};

TEST_F(LocalGamesServiceTest, APlayerSignedInOnceIsKnownAgainWithTheirNameScoresAndAchievements) {
    std::string name;
    {
        // The block ends this service, so what the next one knows can only come from the file.
        auto games = Make();
        ASSERT_TRUE(SignIn(*games, true));
        name = games->LocalUserName();
        EXPECT_FALSE(name.empty()) << "a new player gets a made-up name";
        EXPECT_EQ(Report(*games, 120), true);
        games->ReportProgress("ach", 100, {});
        Answer(*games);
    }
    auto games = Make();
    EXPECT_FALSE(games->IsAuthenticated()) << "a new run signs in again";
    ASSERT_TRUE(SignIn(*games, true));
    EXPECT_EQ(games->LocalUserName(), name);
    // The page is limited to one row, yet the player's own row is given separately and does not
    // depend on being at the top.
    EXPECT_EQ(games->Standings("board", LeaderboardTimeScope::AllTime, 1, false).LocalUserRow->Value, 120);
    EXPECT_DOUBLE_EQ(games->Achievements().at("ach"), 100.0);
}

TEST_F(LocalGamesServiceTest, APlayerWhoSignedOutStaysOutOfSilentSignInsUntilTheyAgreeOnThePrompt) {
    {
        auto games = Make();
        ASSERT_TRUE(SignIn(*games, true));
        games->SignOut();
        EXPECT_FALSE(games->IsAuthenticated());
    }
    auto games = Make();
    // The sign-out was stored, so a new run refuses the silent way even though it knows the
    // player.
    EXPECT_FALSE(SignIn(*games, true));
    std::string proposed;
    std::function<void(bool, std::string)> answerPrompt;
    // The handler keeps the answer function for later, which leaves the prompt open while a second
    // request is made.
    games->SetSignInPrompt([&](const std::string& name, std::function<void(bool, std::string)> answer) {
        proposed = name;
        answerPrompt = std::move(answer);
    });
    std::optional<bool> result;
    games->Authenticate(false, [&](bool ok) { result = ok; });
    // Calling an empty std::function throws, so the test stops here if no prompt was shown.
    ASSERT_TRUE(answerPrompt) << "an interactive sign-in asks the player";
    EXPECT_FALSE(proposed.empty());
    std::optional<bool> second;
    // Made while the first prompt is still open. It is refused, and its false arrives with the
    // next Answer.
    games->Authenticate(false, [&](bool ok) { second = ok; });
    // The hex escape ends at the space, so the name holds a single control character. Dropping it
    // and the two spaces at either end leaves "Pip the Great".
    answerPrompt(true, "  Pip\x01 the Great  ");
    answerPrompt(false, {});  // a second answer changes nothing
    Answer(*games);
    EXPECT_EQ(result, true);
    EXPECT_EQ(second, false) << "one prompt at a time";
    EXPECT_EQ(games->LocalUserName(), "Pip the Great") << "trimmed, control characters dropped";
    EXPECT_TRUE(SignIn(*games, true));
}

TEST_F(LocalGamesServiceTest, RefusedAndSignedOutRequestsAnswerFalseAndChangeNothing) {
    auto games = Make();
    EXPECT_EQ(Report(*games, 50), false) << "signed out";
    ASSERT_TRUE(SignIn(*games, true));
    games->SetAnswersFail(true);
    EXPECT_EQ(Report(*games, 50), false);
    // The outer optional tells whether the callback ran, the inner one whether it brought a page.
    // A refusal is an answer without a page.
    std::optional<std::optional<Platform::LeaderboardScores>> page;
    games->LoadScores("board", LeaderboardTimeScope::AllTime, 10, false, [&](std::optional<Platform::LeaderboardScores> p) { page = p; });
    Answer(*games);
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(page->has_value());
    games->SetAnswersFail(false);
    // Both refused reports of 50 would show up here if either had been stored.
    EXPECT_FALSE(games->Standings("board", LeaderboardTimeScope::AllTime, 1, false).LocalUserRow.has_value());
    games->SetSignInFails(true);
    games->SignOut();
    EXPECT_FALSE(SignIn(*games, true));
}

TEST_F(LocalGamesServiceTest, ANewPlayerStartsNearTheBottomAndEachBetterScoreClimbs) {
    auto games = Make();
    ASSERT_TRUE(SignIn(*games, true));
    const int32_t players = static_cast<int32_t>(games->Rivals().All().size());
    // One more than the number of rivals is the last place once the player has joined. The first
    // score of 40 must therefore already beat at least one rival, and each later one must pass
    // more.
    int32_t lastRank = players + 1;
    for (int64_t score : {40, 400, 4000, 40000}) {
        ASSERT_EQ(Report(*games, score), true);
        const auto standings = games->Standings("board", LeaderboardTimeScope::AllTime, 100, false);
        ASSERT_TRUE(standings.LocalUserRow.has_value());
        EXPECT_LT(standings.LocalUserRow->Rank, lastRank) << score;
        lastRank = standings.LocalUserRow->Rank;
    }
    EXPECT_EQ(lastRank, 1) << "beyond every rival";
    // A lower score is still answered with true, as the request itself succeeded. It just does not
    // replace the best.
    EXPECT_EQ(Report(*games, 10), true);
    EXPECT_EQ(games->Standings("board", LeaderboardTimeScope::AllTime, 1, false).LocalUserRow->Value, 40000) << "the best stays";
}

TEST_F(LocalGamesServiceTest, TodaysBoardStartsAgainOnANewDayAndTheWeekKeepsTheBestOfItsDays) {
    auto games = Make();
    ASSERT_TRUE(SignIn(*games, true));
    ASSERT_EQ(Report(*games, 300), true);
    // The score of 300 now belongs to yesterday: gone from today's board but still counted for the
    // week.
    now = now.AddDays(1);  // Wednesday 2026-12-23, the same week
    auto today = games->Standings("board", LeaderboardTimeScope::Today, 1, false);
    EXPECT_FALSE(today.LocalUserRow.has_value()) << "no score yet today";
    EXPECT_EQ(games->Standings("board", LeaderboardTimeScope::Week, 1, false).LocalUserRow->Value, 300);
    ASSERT_EQ(Report(*games, 320), true);
    EXPECT_EQ(games->Standings("board", LeaderboardTimeScope::Today, 1, false).LocalUserRow->Value, 320);
    now = now.AddDays(5);  // Monday 2026-12-28: a new week
    EXPECT_FALSE(games->Standings("board", LeaderboardTimeScope::Week, 1, false).LocalUserRow.has_value());
    // The all-time board keeps the higher of 300 and 320 after both shorter boards have started
    // again.
    EXPECT_EQ(games->Standings("board", LeaderboardTimeScope::AllTime, 1, false).LocalUserRow->Value, 320);
}

TEST_F(LocalGamesServiceTest, TheRivalsAreTheSameOnEveryRunAndSomeOfThemAreFriends) {
    // Two separately built sets must agree in names and scores, so nothing random per instance may
    // go into them. Otherwise a player's rank would change from run to run.
    const Platform::LocalRivals first, second;
    ASSERT_EQ(first.All().size(), second.All().size());
    int friends = 0;
    for (size_t i = 0; i < first.All().size(); ++i) {
        EXPECT_EQ(first.All()[i].Name, second.All()[i].Name);
        EXPECT_EQ(first.All()[i].AllTime, second.All()[i].AllTime);
        // The flag adds 1 for a friend and 0 for anyone else.
        friends += first.All()[i].Friend;
    }
    EXPECT_GT(friends, 0);
    auto games = Make();
    ASSERT_TRUE(SignIn(*games, true));
    const auto onlyFriends = games->Standings("board", LeaderboardTimeScope::AllTime, 100, true);
    // The player has reported no score yet and so is not counted, which leaves exactly the
    // friends.
    EXPECT_EQ(onlyFriends.PlayerCount, friends);
}

TEST_F(LocalGamesServiceTest, AFileThatIsNoServiceFileIsMovedAsideAndTheServiceStartsAfresh) {
    // The first text is no JSON at all. The other two parse but have the wrong shape: a number
    // where the player object belongs, and a number where a board belongs.
    for (const char* text : {"{not json", R"({"player": 5})", R"({"player": {"id": "p"}, "boards": {"b": 7}})"}) {
        {
            // The inner block closes the stream, so the text is on disk before the service reads
            // it. Truncating also removes what the service of the previous round saved.
            std::ofstream out(folder.File("games.json"), std::ios::trunc);
            out << text;
        }
        // Clearing inside the loop makes the count of one apply to each text by itself.
        Engine::Log::ClearCaptured();
        auto games = Make();
        EXPECT_TRUE(std::ifstream(folder.File("games.json.corrupt")).good()) << text;
        int warnings = 0;
        for (const auto& line : Engine::Log::Captured()) warnings += line.text.find("could not be read") != std::string::npos;
        EXPECT_EQ(warnings, 1) << text;
        ASSERT_TRUE(SignIn(*games, true)) << text;
        EXPECT_EQ(Report(*games, 10), true) << text;
    }
}

}  // namespace
