/*
 * Runs the real game twice on one data folder and compares what the console reports about sign-in,
 * leaderboard and analytics. The first run switches sign-in to failing and expects a player who is
 * signed out; the second sets no switch and expects one who is signed in, so the refusal must not
 * carry over. Answers are picked by the position of their command.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The games service and analytics seen and switched through the console of the real game, as QA
// would: a refused start-up sign-in, then a start that signs the player in, and the events.

namespace {

std::vector<nlohmann::json> RunScript(const Tests::ScratchFolder& folder, const std::vector<std::string>& commands) {
    {
        std::ofstream script(folder.File("session.txt"));
        for (const std::string& c : commands) script << c << "\n";
    }
    const auto run = Tests::RunPopboard("--headless --now 2026-12-22T10:00:00 --seed 3 --data-dir '" + folder.Path() + "' --script '" +
                                        folder.File("session.txt") + "'");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.stderrText, "") << "a normal run stays quiet";
    std::vector<nlohmann::json> answers;
    // An unreadable line is kept as a discarded value, so an answer's index still equals that of
    // its command.
    for (const std::string& line : run.stdoutLines) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
}

TEST(GamesConsoleProcess, TheSwitchesRefuseTheStartUpSignInAndTheNextStartSignsThePlayerIn) {
    Tests::ScratchFolder folder{"games-console"};
    // The sign-in switch has to come before the first frames, ahead of the start-up attempt it
    // should refuse. The bad value "maybe" must be answered with an error without ending the
    // script, hence six answers.
    auto answers = RunScript(folder, {"games signin fail", "games answer maybe", "frames 40", "tap PolicyView/okButton", "wait 4", "state"});
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[0]["signInFails"], true);
    EXPECT_EQ(answers[1]["ok"], false) << "neither ok nor fail";
    const nlohmann::json& refused = answers[5];
    EXPECT_EQ(refused["games"]["signedIn"], false);
    EXPECT_EQ(refused["games"]["name"], "");
    EXPECT_EQ(refused["games"]["achievements"].size(), 9u);
    EXPECT_EQ(refused["analytics"]["events"], nlohmann::json::array({"INIT_FIREBASE"}));

    // Two states in a row: the first reports the one event, the second an empty list while its
    // count still reads 1. With no quit, the run has to end by itself when the script does.
    answers = RunScript(folder, {"frames 40", "wait 4", "state", "state"});
    ASSERT_EQ(answers.size(), 4u);
    // Taken after answers was reassigned; the earlier reference `refused` pointed into the old
    // contents and is no longer valid here.
    const nlohmann::json& games = answers[2]["games"];
    EXPECT_EQ(games["signedIn"], true);
    EXPECT_FALSE(games["name"].get<std::string>().empty());
    EXPECT_EQ(games["leaderboard"]["allTime"]["players"], 80) << "no score yet: the rivals only";
    EXPECT_TRUE(games["leaderboard"]["allTime"]["rank"].is_null());
    EXPECT_EQ(answers[2]["analytics"]["events"], nlohmann::json::array({"INIT_FIREBASE"}));
    EXPECT_EQ(answers[3]["analytics"]["events"], nlohmann::json::array()) << "events since the last state";
    EXPECT_EQ(answers[3]["analytics"]["count"], 1);
}

}  // namespace
