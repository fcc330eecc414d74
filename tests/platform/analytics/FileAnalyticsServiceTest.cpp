/*
 * Runs the file-backed analytics service and the simulated push service on files in scratch
 * folders, and reads the results back from disk or through callbacks. Requests are followed by
 * Update(1.0) before their result is used. To imitate a restart, a test lets one instance go out
 * of scope and opens a second on the same path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/FileAnalyticsService.h"
#include "platform/push/SimulatedPushService.h"
#include "tests/support/ScratchFolder.h"

// The analytics log stays under its cap with whole lines, newest kept; events count only after
// the dependency check; the push token is made once per device.

namespace {

using Platform::FileAnalyticsService;

// Line ends are stripped, and a last line without one is still returned. A file that cannot be
// opened gives an empty list.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Brings a service to the state in which it takes events. The callback is left empty because only
// the state matters here, and Update lets the check finish.
void Check(FileAnalyticsService& analytics) {
    analytics.CheckDependencies({});
    analytics.Update(1.0);
}

TEST(FileAnalyticsServiceTest, EventsBeforeTheCheckOrWithoutANameAreNotTaken) {
    Tests::ScratchFolder folder{"analytics"};
    FileAnalyticsService analytics(folder.File("a.jsonl"));
    EXPECT_FALSE(analytics.LogEvent("early"));
    bool available = false;
    analytics.CheckDependencies([&](bool ok, std::string) { available = ok; });
    analytics.Update(1.0);
    EXPECT_TRUE(available);
    EXPECT_FALSE(analytics.LogEvent(""));
    EXPECT_TRUE(analytics.LogEvent("CompleteLevel_1"));
    // One line in the file proves that the two refused events, the early one and the nameless one,
    // left no trace there.
    const auto lines = Lines(folder.File("a.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    const auto line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line["event"], "CompleteLevel_1");
    EXPECT_TRUE(line["time"].is_string());
    EXPECT_EQ(analytics.TakeRecent(), (std::deque<std::string>{"CompleteLevel_1"}));
    EXPECT_TRUE(analytics.TakeRecent().empty()) << "taken once";
}

TEST(FileAnalyticsServiceTest, AMissingServiceTakesNoEvents) {
    FileAnalyticsService analytics;
    // This has to be set before the check, whose answer it decides.
    analytics.SetDependenciesMissing(true);
    std::string status;
    analytics.CheckDependencies([&](bool, std::string s) { status = s; });
    analytics.Update(1.0);
    EXPECT_EQ(status, "UnavailableMissing");
    EXPECT_FALSE(analytics.LogEvent("CompleteLevel_1"));
}

TEST(FileAnalyticsServiceTest, TheFileStaysUnderItsCapWithWholeLinesAndKeepsTheNewest) {
    Tests::ScratchFolder folder{"analytics"};
    const size_t cap = 4096;
    int last = 0;
    {
        FileAnalyticsService analytics(folder.File("a.jsonl"), cap);
        Check(analytics);
        // Each name has at least 15 characters, so 500 events write well over 7500 bytes and must
        // pass the 4096 byte cap. The size is tested after every event, not just at the end,
        // because a brief overrun counts as a failure too.
        for (last = 1; last <= 500; ++last) {
            ASSERT_TRUE(analytics.LogEvent("CompleteLevel_" + std::to_string(last)));
            ASSERT_LE(analytics.FileBytes(), cap);
        }
    }
    // A later run goes on from the file's size.
    FileAnalyticsService analytics(folder.File("a.jsonl"), cap);
    // The check belongs to the instance and is not stored in the file, so the second service needs
    // its own.
    Check(analytics);
    ASSERT_TRUE(analytics.LogEvent("CompleteLevel_501"));
    EXPECT_LE(analytics.FileBytes(), cap);
    const auto lines = Lines(folder.File("a.jsonl"));
    // Trimming has to leave a useful stretch of history. Emptying the file at the cap could
    // otherwise meet all the other expectations.
    ASSERT_GT(lines.size(), 20u);
    int previous = 0;
    for (const std::string& text : lines) {
        // With exceptions turned off, a line that was cut in half parses to a discarded value, and
        // the is_object test reports it together with its text.
        const auto line = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(line.is_object()) << "a whole line: " << text;
        const int n = std::stoi(line["event"].get<std::string>().substr(std::string("CompleteLevel_").size()));
        // The first line may carry any number, since older ones were dropped. From there each must
        // be one higher than the line before, across the restart as well.
        EXPECT_EQ(n, previous == 0 ? n : previous + 1) << "oldest dropped, none in between";
        previous = n;
    }
    EXPECT_EQ(previous, 501);
}

TEST(FileAnalyticsServiceTest, ThePushTokenIsMadeOnceAndKeptForTheNextRun) {
    Tests::ScratchFolder folder{"push"};
    std::string first, second;
    {
        // The inner scope ends this service before the next one opens the same token file.
        Platform::SimulatedPushService push(folder.File("token.txt"));
        push.RequestToken([&](bool ok, std::string token) { first = ok ? token : ""; });
        EXPECT_TRUE(first.empty()) << "the token comes later";
        push.Update(1.0);
    }
    Platform::SimulatedPushService push(folder.File("token.txt"));
    push.RequestToken([&](bool ok, std::string token) { second = ok ? token : ""; });
    push.Update(1.0);
    // A failed request stores an empty string, so the length test also keeps two failures from
    // passing as equal tokens.
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
}

}  // namespace
