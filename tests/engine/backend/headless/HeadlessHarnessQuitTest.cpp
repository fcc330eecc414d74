/*
 * Boots a headless harness on an empty scene, asks the runtime to quit, and checks that stepping,
 * advancing real time and tapping all leave the frame count where it was.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/World.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(HeadlessHarnessQuitTest, NoFrameRunsOnceTheGameAsksToQuit) {
    Tests::ScratchFolder folder{"harness-quit"};
    Engine::HeadlessHarness::Options options;
    options.dataDir = folder.Path();
    Engine::HeadlessHarness harness(options);
    harness.Runtime().Scenes().Register("empty", [](Engine::World&) {});
    harness.Boot("empty");
    harness.StepFrames(2);
    EXPECT_FALSE(harness.QuitRequested());

    harness.Runtime().RequestQuit();
    EXPECT_TRUE(harness.QuitRequested());
    EXPECT_TRUE(harness.Runtime().App().QuitRequested()) << "one request, whichever way it is asked";
    // Without the request, the three calls below would add 5, 180 and 2 frames to this count.
    const uint64_t frames = harness.Runtime().GetTime().FrameCount();
    harness.StepFrames(5);
    harness.AdvanceRealSeconds(3.0);  // returns instead of waiting for a clock that no longer moves
    harness.Tap(10.0f, 10.0f);
    EXPECT_EQ(harness.Runtime().GetTime().FrameCount(), frames);
}

}  // namespace
