/*
 * Runs the popboard executable on scripted commands with its clock at the end of year 9999, the
 * last moment the date format can hold. One helper plays a script and returns the parsed answers,
 * another lists save files that were put aside as corrupt. Runs that share a scratch folder share
 * the saved data, which is how a second start checks what the first one wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The real game on the last day the calendar can write: what it schedules and stores must read
// back on the next start.

namespace {

// Answers line up with commands by position, so the reply to the fourth command is at index 3.
// Output that is not JSON becomes a discarded value instead of throwing, and still takes up a
// place in the list.
std::vector<nlohmann::json> RunScript(const Tests::ScratchFolder& folder, const std::string& now, const std::vector<std::string>& commands) {
    {
        // The inner block closes the stream, so the whole script is on disk before the process
        // opens it. A later run on the same folder overwrites the file.
        std::ofstream script(folder.File("session.txt"));
        for (const std::string& c : commands) script << c << "\n";
    }
    const auto run = Tests::RunPopboard("--headless --now " + now + " --seed 3 --data-dir '" + folder.Path() + "' --script '" +
                                        folder.File("session.txt") + "'");
    EXPECT_EQ(run.exitCode, 0);
    std::vector<nlohmann::json> answers;
    for (const std::string& line : run.stdoutLines) answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
}

std::vector<std::string> FilesSetAside(const std::string& folder) {
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path().filename().string());
    return aside;
}

TEST(CalendarEndProcess, RemindersScheduledOnTheLastDayReadBackOnTheNextStart) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    Tests::ScratchFolder folder{"calendar-end"};
    const auto first = RunScript(folder, "9999-12-31T00:00:00", {"frames 30", "tap okButton", "frames 60", "state", "quit"});
    ASSERT_EQ(first.size(), 5u);
    const nlohmann::json& scheduled = first[3]["notifications"];
    ASSERT_FALSE(scheduled.empty()) << first[3].dump();
    // Timestamps of this fixed-width form sort as text in time order, so a string comparison is
    // enough.
    for (const auto& n : scheduled) EXPECT_LE(n["fireTime"].get<std::string>(), "9999-12-31T23:59:59") << n.dump();

    // Ten seconds later on the same folder, this start has to load the reminders saved by the
    // first run.
    const auto second = RunScript(folder, "9999-12-31T00:00:10", {"frames 30", "state", "quit"});
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1]["scene"], "game_universal") << second[1].dump();
    EXPECT_EQ(FilesSetAside(folder.Path()), std::vector<std::string>{}) << "nothing the game wrote was rejected";
    EXPECT_EQ(second[1]["notifications"].size(), scheduled.size());
}

TEST(CalendarEndProcess, TheClockRunsUpToTheLastSecondAndStopsThere) {
    ASSERT_TRUE(Tests::PopboardExists());
    Tests::ScratchFolder folder{"calendar-clock"};
    const auto answers = RunScript(folder, "2026-12-22T10:00:00",
                                   {"clock set 9999-12-31T23:59:59", "wait 2", "state", "clock +5", "quit"});
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[2]["now"], "9999-12-31T23:59:59");
    EXPECT_FALSE(answers[3]["ok"].get<bool>()) << "the clock commands refuse the years past 9999: " << answers[3].dump();
}

}  // namespace
