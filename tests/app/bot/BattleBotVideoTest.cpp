#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The battle bot plays on past its last ticket: the next battles come for a rewarded video, which
// the bot watches to its end (closed early it pays nothing, and the bot would ask again for ever).

namespace {

TEST(BattleBot, PlaysOnPastItsTicketsByWatchingTheVideoToItsEnd) {
    ASSERT_TRUE(Tests::PopboardExists());
    Tests::ScratchFolder folder{"battle-bot"};
    // Three tickets pay three next battles; the first is played from the battle scene itself.
    const auto run = Tests::RunPopboard("--headless --bot 6 --mode battle --seed 5 --data-dir '" + folder.Path() + "'",
                                        "timeout 120 env ASAN_OPTIONS=detect_leaks=0 ");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText.substr(run.stderrText.size() > 4000 ? run.stderrText.size() - 4000 : 0);
    ASSERT_FALSE(run.stdoutLines.empty());
    const auto report = nlohmann::json::parse(run.stdoutLines.back(), nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.stdoutLines.back();
    EXPECT_EQ(report.value("won", 0) + report.value("lost", 0), 6) << report.dump();
    EXPECT_EQ(report.value("tickets", 0), 3);
    EXPECT_EQ(report.value("videos", 0), 2);
    EXPECT_FALSE(report.contains("error")) << report.dump();
}

}  // namespace
