/*
 * Steps a runtime built on hand-driven clocks through one frame of a sixtieth of a second and
 * expects a frame count of one.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"

using namespace Engine;

TEST(CoreSmoke, FrameRuns) {
    ManualClock clock;
    ManualWallClock wall(clock, DateTime::FromParts(2026, 1, 1));
    Runtime rt({&clock, &wall, "/tmp/pb-smoke", "content", 1});
    clock.Advance(1.0 / 60);
    rt.Frame();
    EXPECT_EQ(rt.GetTime().FrameCount(), 1u);
}
