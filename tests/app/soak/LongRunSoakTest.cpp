#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/bot/ClassicBotRun.h"
#include "engine/backend/headless/HeadlessHarness.h"
#include "tests/support/ScratchFolder.h"

// A long run must not grow: the apps keep their services for the whole run, so anything that
// remembers every call (the recording haptics kept a string per press: 11.9 MB became 30 MB over
// 4000 levels) shows here. Registered as its own ctest test with the label "soak" in optimised
// builds (2000 levels take minutes there, far longer in a debug build); scripts/test.sh runs it.

namespace {

// Resident memory of this process in KiB (Linux).
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int LevelsFromEnvironment(int fallback) {
    const char* text = std::getenv("POPBOARD_SOAK_LEVELS");
    const int levels = text ? std::atoi(text) : 0;
    return levels > 0 ? levels : fallback;
}

TEST(LongRunSoak, TwoThousandLevelsKeepResidentMemoryFlat) {
    if (ResidentKiB() < 0) GTEST_SKIP() << "no /proc/self/status to read resident memory from";
    const int levels = LevelsFromEnvironment(2000);
    // Past the first levels every board type and screen has been made once and the allocator's
    // pools have grown to their working size; from there on the run must stay within the bound.
    constexpr int WarmUpLevels = 100;
    constexpr long GrowthBoundKiB = 2048;
    constexpr int SampleEvery = 100;

    Tests::ScratchFolder data("soak");
    Engine::HeadlessHarness::Options options;
    options.dataDir = data.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.seed = 7;
    std::vector<std::pair<int, long>> curve{{0, ResidentKiB()}};
    const auto result = App::ClassicBotRun::Play(levels, options, [&](int32_t completed) {
        if (completed % SampleEvery == 0 || completed == WarmUpLevels) curve.emplace_back(completed, ResidentKiB());
    });
    ASSERT_TRUE(result.finished) << result.error;

    std::string report = "resident memory (level: KiB):";
    long atWarmUp = -1, highest = 0;
    for (const auto& [level, kib] : curve) {
        report += " " + std::to_string(level) + ": " + std::to_string(kib);
        if (level == WarmUpLevels) atWarmUp = kib;
        if (level >= WarmUpLevels && kib > highest) highest = kib;
    }
    std::printf("%s\n%d levels in %.1f s\n", report.c_str(), result.levels, result.wallSeconds);
    ASSERT_GT(atWarmUp, 0) << report;
    EXPECT_LE(highest - atWarmUp, GrowthBoundKiB) << report;
}

}  // namespace
