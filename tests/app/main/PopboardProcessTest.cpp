/*
 * Runs the popboard executable with different command lines and checks how it behaves as a
 * process: one JSON object on stdout for each scripted command, the exit code, and where usage
 * text goes. The fixture gives each test its own scratch folder and first makes sure the
 * executable exists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Tests::PopboardPath;
using Tests::RunPopboard;
using ProcessResult = Tests::PopboardProcessResult;

}  // namespace

class PopboardProcessTest : public ::testing::Test {
protected:
    // FAIL is fatal in SetUp, so gtest skips the test body and a missing executable gives one
    // clear message.
    void SetUp() override {
        if (!std::filesystem::exists(PopboardPath())) FAIL() << "build the popboard executable first: " << PopboardPath();
    }
    Tests::ScratchFolder folder{"process"};
};

TEST_F(PopboardProcessTest, HeadlessScriptAnswersEveryCommandWithOneJsonLine) {
    // Answer i belongs to command i: 3 is the clock, 9 the bogus command, 10 the bad frame count,
    // 13 the state after the scene switch. The state after quit must get no answer, so 16 commands
    // give 15 lines.
    const std::vector<std::string> commands = {
        "state", "frames 30", "wait 0.5", "clock +3600", "tap board/bubble0", "down 10 10", "up 10 10", "find switchButton",
        "tree", "bogus command", "frames nan", "tap switchButton", "wait 1", "state", "quit", "state"};
    {
        std::ofstream script(folder.File("session.txt"));
        // The comment and the blank line are not in `commands`, so an answer to either would break
        // the count below.
        script << "# a comment line gets no answer\n\n";
        for (const std::string& c : commands) script << c << "\n";
    }
    const ProcessResult run = RunPopboard("--headless --scene demo --now 2026-12-22T08:00:00 --seed 7 --data-dir '" + folder.Path() + "' --script '" +
                                  folder.File("session.txt") + "'");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.stdoutLines.size(), commands.size() - 1) << "one answer per command up to quit";
    std::vector<nlohmann::json> answers;
    for (const std::string& line : run.stdoutLines) {
        nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean()) << line;
        answers.push_back(answer);
    }
    EXPECT_EQ(answers[0]["scene"], "demo");
    // 08:00:00 plus 3600 s is 09:00:00; the extra second is what passed before it, 0.5 s from the
    // wait and the rest from 30 frames, which fits 60 frames a second.
    EXPECT_EQ(answers[3]["now"], "2026-12-22T09:00:01");
    EXPECT_EQ(answers[4]["ok"], true);
    EXPECT_EQ(answers[9]["ok"], false);
    EXPECT_EQ(answers[10]["ok"], false);
    EXPECT_EQ(answers[13]["scene"], "demo2");
    EXPECT_EQ(answers[13]["demo"]["scenesLoaded"], nlohmann::json::array({"demo", "demo2"}));
    // The last answer is the one to quit, and it carries nothing but ok.
    EXPECT_EQ(answers.back(), nlohmann::json({{"ok", true}}));
}

TEST_F(PopboardProcessTest, BadOptionsExitWithUsage) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    // Covers missing values, a negative seed, a date that does not parse, an unknown option, an
    // absent script, and render scales given without --render, as 5 or in hex.
    for (const Case c : {Case{"--headless --seed", 2}, Case{"--headless --seed -4", 2}, Case{"--headless --now yesterday", 2},
                         Case{"--frobnicate", 2}, Case{"--headless --script /nonexistent/script.txt", 2},
                         Case{"--headless --render-scale 0.5", 2}, Case{"--headless --render --render-scale 5", 2},
                         Case{"--headless --render --render-scale 0x1", 2}, Case{"--headless --render --render-scale", 2}}) {
        const ProcessResult run = RunPopboard(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        EXPECT_TRUE(run.stdoutLines.empty()) << c.arguments << ": usage goes to stderr";
    }
    // No arguments at all is not an error: the exit code is 0 and the help goes to stdout, unlike
    // the usage text of the cases above.
    const ProcessResult noWindow = RunPopboard("");
    EXPECT_EQ(noWindow.exitCode, 0);
    std::string text;
    for (const std::string& line : noWindow.stdoutLines) text += line + "\n";
    EXPECT_NE(text.find("--headless"), std::string::npos) << "explains how to run without a window: " << text;
}
