/*
 * Checks that the simulated haptics service remembers its latest patterns within a fixed size and
 * counts every one it played. The main test plays a repeating sequence whose entry at any position
 * can be computed, so it can verify the kept part even after the ring has wrapped many times. The
 * service only records between Init and Release.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/haptics/SimulatedHapticsService.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Platform::HapticPattern;
using Platform::SimulatedHapticsService;

// The apps keep one service for a whole run: a long run must not grow it.
TEST(SimulatedHapticsService, LongRunKeepsTheRecentPatternsInABoundedRing) {
    struct Case {
        const char* name;
        size_t plays;
    };
    const Case cases[] = {{"fewer than the ring", 7}, {"exactly the ring", SimulatedHapticsService::RecentCapacity},
                          {"a long run", 200000}};
    for (const Case& c : cases) {
        SimulatedHapticsService service;
        service.Init();
        // Read after Init, so that memory taken during the setup does not count. From here to the
        // comparison, the loop must not allocate.
        const size_t before = Tests::AllocationCount();
        for (size_t i = 0; i < c.plays; ++i) {
            // The sequence repeats every five plays: Success, three times MediumImpact, then
            // Vibrate.
            if (i % 5 == 4) service.Vibrate();
            else service.Play(i % 5 == 0 ? HapticPattern::Success : HapticPattern::MediumImpact);
        }
        EXPECT_EQ(Tests::AllocationCount(), before) << c.name << ": playing allocates nothing";
        EXPECT_EQ(service.PlayedTotal(), c.plays) << c.name;
        const std::vector<std::string> played = service.Played();
        const size_t kept = std::min(c.plays, SimulatedHapticsService::RecentCapacity);
        ASSERT_EQ(played.size(), kept) << c.name;
        for (size_t k = 0; k < kept; ++k) {
            // With 7 plays all are kept and i equals k. In a long run the first plays - kept
            // entries were overwritten, so entry 0 is the oldest survivor.
            const size_t i = c.plays - kept + k;  // the play this entry recorded, oldest first
            const char* expected = i % 5 == 4 ? "Vibrate" : (i % 5 == 0 ? "Success" : "MediumImpact");
            ASSERT_EQ(played[k], expected) << c.name << " entry " << k;
        }
        service.ClearPlayed();
        EXPECT_TRUE(service.Played().empty()) << c.name;
        EXPECT_EQ(service.PlayedTotal(), 0u) << c.name;
    }
}

TEST(SimulatedHapticsService, NothingIsRecordedWhileNotInitialised) {
    SimulatedHapticsService service;
    service.Play(HapticPattern::HeavyImpact);
    service.Init();
    service.Play(HapticPattern::Selection);
    service.Release();
    service.Vibrate();
    // Release stops the recording but does not erase it, so the one pattern played in between can
    // still be read.
    EXPECT_EQ(service.Played(), std::vector<std::string>{"Selection"});
    EXPECT_EQ(service.PlayedTotal(), 1u);
}

}  // namespace
