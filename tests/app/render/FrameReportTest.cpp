#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// The desktop window's frame report under a virtual display: it times the frames asked for, of the
// scene asked for, and with --play-to-board of a live Classic board reached by tapping through the
// game (--play-to arcade: the arcade level in play). The times themselves are figures for scripts/frame-cost.sh, not for a test.

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The GL driver's own allocations show as leaks in sanitizer builds; they are not ours to free.
constexpr const char* Display = "env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' ";

// One frame of the empty scene: exit 1 with nothing printed means no window opens here.
bool CanOpenWindow() {
    static const bool canOpen = [] {
        Tests::ScratchFolder folder{"frame-report-probe"};
        return Tests::RunPopboard("--scene empty --frame-report 1 --data-dir '" + folder.Path() + "'", Display).exitCode == 0;
    }();
    return canOpen;
}

struct ReportCase {
    const char* name;
    const char* arguments;
    const char* scene;
    bool boardLive;
};

class FrameReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FrameReport, TimesTheFramesAskedForOfTheSceneAskedFor) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(Tests::PopboardExists()) << Tests::PopboardPath();
    if (!CanOpenWindow()) GTEST_SKIP() << "no OpenGL 3.3 display could be opened here";
    Tests::ScratchFolder folder{"frame-report"};
    const auto run = Tests::RunPopboard(std::string(GetParam().arguments) + " --frame-report 12 --data-dir '" + folder.Path() + "'", Display);
    ASSERT_EQ(run.exitCode, 0) << "1 with a live board asked for: the bot could not reach it";
    ASSERT_EQ(run.stdoutLines.size(), 1u);
    const nlohmann::json report = nlohmann::json::parse(run.stdoutLines[0], nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.stdoutLines[0];
    EXPECT_EQ(report["scene"], GetParam().scene);
    EXPECT_EQ(report["frames"], 12);
    EXPECT_GT(report["meanMs"].get<double>(), 0.0);
    EXPECT_GT(report["medianMs"].get<double>(), 0.0);
    EXPECT_EQ(report["boardLive"], GetParam().boardLive);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameReport,
                         ::testing::Values(ReportCase{"Empty", "--scene empty", "empty", false},
                                           ReportCase{"LiveBoard", "--scene game_universal --play-to-board", "game_universal", true},
                                           ReportCase{"LiveArcadeLevel", "--scene game_arcade --play-to arcade", "game_arcade", true}),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST(FrameReportOptions, PlayingToTheBoardNeedsAFrameReport) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(Tests::PopboardExists()) << Tests::PopboardPath();
    for (const char* bad : {"--scene game_universal --play-to-board", "--scene empty --frame-report 0", "--scene empty --frame-report many"}) {
        const auto run = Tests::RunPopboard(bad, Display);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_TRUE(run.stdoutLines.empty()) << bad;
    }
}

}  // namespace
