/*
 * Drives the engine through a headless harness and checks how its calls turn into frames and clock
 * time. The fixture registers the "counting" scene but leaves booting to each test; Boot has to
 * come before any stepping and runs frame 1 itself. From there the frame counts are exact: 60 for
 * a real second, one for each pointer, back or pause call, two for a tap. Two objects in the
 * scene, a counter and a pad, record what reached them and when.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessHarness.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"
#include "tests/support/ScratchFolder.h"

using namespace Engine;

namespace {

struct FrameCounter : Component {
    int starts = 0;
    int updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

// Records pointer events with the frame that delivered them.
struct PointerLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string> events;
    void Note(const char* what, const PointerEventData& e) {
        // The running frame is already counted here, so an event delivered by the first call after
        // Boot is logged as frame 2.
        const auto frame = Runtime::Current().GetTime().FrameCount();
        events.push_back(std::string(what) + " f" + std::to_string(e.finger) + " @" + std::to_string(frame));
    }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
};

class HeadlessHarnessTest : public ::testing::Test {
protected:
    static HeadlessHarness::Options MakeOptions(const std::string& dataDir) {
        HeadlessHarness::Options options;
        options.dataDir = dataDir;
        // Thirty seconds before midnight, so that advancing by 30 seconds carries the wall clock
        // into the next day.
        options.startTime = DateTime::FromParts(2026, 3, 1, 23, 59, 30);
        return options;
    }
    void SetUp() override {
        harness.Runtime().Scenes().Register("counting", [](World& w) {
            w.CreateObject("counter")->AddComponent<FrameCounter>();
            GameObject* pad = w.CreateUiObject("pad");
            // The pad covers the points (150, 150) and (120, 120) that the pointer test presses
            // and leaves (500, 120) outside.
            pad->GetRectTransform()->Place({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 200.0f}, {0.0f, 0.0f});
            pad->AddComponent<Graphic>();
            pad->AddComponent<PointerLog>();
        });
    }
    // Works only after Boot, because the scene builder is what creates the counter object.
    FrameCounter& Counter() { return harness.Runtime().GetWorld().FindByName("counter")->RequireComponent<FrameCounter>(); }

    // Declared before the harness: members are built in order and destroyed in reverse, so the
    // folder exists when its path is handed over and outlasts the harness.
    Tests::ScratchFolder folder{"harness"};
    HeadlessHarness harness{MakeOptions(folder.Path())};
};

TEST_F(HeadlessHarnessTest, BootBuildsTheSceneAndRunsItsFirstFrame) {
    harness.Boot("counting");
    EXPECT_EQ(harness.Runtime().Scenes().ActiveSceneName(), "counting");
    EXPECT_EQ(harness.Runtime().GetTime().FrameCount(), 1u);
    EXPECT_EQ(Counter().starts, 1);
    EXPECT_EQ(Counter().updates, 1);
    EXPECT_THROW(harness.Boot("counting"), std::logic_error);
}

TEST_F(HeadlessHarnessTest, MisuseFailsLoudly) {
    EXPECT_THROW(harness.StepFrames(1), std::logic_error) << "stepping before Boot";
    // A failed Boot does not use up the one boot a harness allows: the valid call on the next line
    // still succeeds.
    EXPECT_THROW(harness.Boot("missing"), std::logic_error);
    harness.Boot("counting");
    EXPECT_THROW(harness.StepFrames(-1), std::logic_error);
    EXPECT_THROW(harness.AdvanceRealSeconds(-1.0), std::logic_error);
    // NaN needs its own case because it compares false with everything, so a check for "less than
    // zero" alone would let it through.
    EXPECT_THROW(harness.AdvanceRealSeconds(std::nan("")), std::logic_error);
    EXPECT_THROW(harness.ShiftWallClock(std::numeric_limits<double>::infinity()), std::logic_error);
}

TEST_F(HeadlessHarnessTest, FramesAdvanceRealAndScaledTimeInSixtieths) {
    harness.Boot("counting");
    // Boot already ran one frame, so 59 more make 60, which is one second at 1/60 s each.
    harness.StepFrames(59);
    const Time& time = harness.Runtime().GetTime();
    EXPECT_EQ(time.FrameCount(), 60u);
    EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-6);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0, 1e-6);

    harness.Runtime().GetTime().SetTimeScale(0.0f);
    harness.AdvanceRealSeconds(2.0);
    EXPECT_EQ(time.FrameCount(), 180u) << "two seconds of real time are 120 frames";
    EXPECT_NEAR(time.UnscaledTime(), 3.0, 1e-6);
    EXPECT_NEAR(time.TimeSinceStart(), 1.0, 1e-6) << "scaled time stands still at time scale 0";
    // Update is still called at time scale 0, so the count matches all 180 frames and not just the
    // first 60.
    EXPECT_EQ(Counter().updates, 180);
}

TEST_F(HeadlessHarnessTest, AdvanceRealSecondsRoundsUpToWholeFrames) {
    struct Case {
        double seconds;
        uint64_t frames;
    };
    harness.Boot("counting");
    // A step of exactly 1/60 s must cost one frame and not tip over to two through floating-point
    // error, while 0.51 s is 30.6 frames and becomes 31.
    for (const Case c : {Case{0.0, 0}, Case{0.001, 1}, Case{1.0 / 60.0, 1}, Case{0.5, 30}, Case{0.51, 31}}) {
        const uint64_t before = harness.Runtime().GetTime().FrameCount();
        harness.AdvanceRealSeconds(c.seconds);
        EXPECT_EQ(harness.Runtime().GetTime().FrameCount() - before, c.frames) << c.seconds << " s";
    }
}

TEST_F(HeadlessHarnessTest, WallClockFollowsFramesAndMovesOnItsOwn) {
    harness.Boot("counting");
    const DateTime start = harness.WallNow();
    // Boot's own frame has already moved the clock 1/60 s past the start time.
    EXPECT_NEAR(start.SecondsSince(DateTime::FromParts(2026, 3, 1, 23, 59, 30)), 1.0 / 60.0, 0.002);

    harness.AdvanceRealSeconds(30.0);
    EXPECT_EQ(harness.WallNow().Date(), DateTime::FromParts(2026, 3, 2)) << "the wall clock passes midnight with the frames";

    const double realBefore = harness.Runtime().GetTime().RealtimeSinceStartup();
    harness.ShiftWallClock(-7200.0);
    // The start was read before the 30-second advance, so both moves count: 30 - 7200 = -7170
    // seconds.
    EXPECT_NEAR(harness.WallNow().SecondsSince(start), 30.0 - 7200.0, 0.002) << "moved back two hours";
    EXPECT_EQ(harness.Runtime().GetTime().RealtimeSinceStartup(), realBefore) << "frame time is untouched";

    harness.SetWallClock(DateTime::FromParts(2030, 1, 1, 8, 0, 0));
    EXPECT_EQ(harness.WallNow().ToIso(), "2030-01-01T08:00:00");
    // Sixty frames add one second to the newly set time, which shows that setting the clock does
    // not stop it.
    harness.StepFrames(60);
    EXPECT_EQ(harness.WallNow().ToIso(), "2030-01-01T08:00:01");
    EXPECT_EQ(harness.Runtime().Wall().LocalNow(), harness.WallNow()) << "the runtime sees the same clock";
}

TEST_F(HeadlessHarnessTest, BackAndPauseEachRunTheFrameThatDeliversThem) {
    harness.Boot("counting");
    GameObject* listener = harness.Runtime().GetWorld().FindByName("counter");
    int backs = 0;
    int flushes = 0;
    harness.Runtime().Input().BackAction.Subscribe(listener->Id(), [&] { ++backs; });
    // The handler captures a local of this test, while the harness lives in the fixture and
    // outlasts the test body, so the token is kept for unsubscribing before the test returns.
    const SubscriptionToken flushToken = harness.Runtime().Flushing.Subscribe(listener->Id(), [&] { ++flushes; });

    harness.Back();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(harness.Runtime().GetTime().FrameCount(), 2u);

    harness.Pause(true);
    EXPECT_TRUE(harness.Runtime().IsPaused());
    EXPECT_EQ(flushes, 1) << "going to the background flushes pending writes";
    harness.Pause(false);
    EXPECT_FALSE(harness.Runtime().IsPaused());
    // Back took frame 2, pausing frame 3 and resuming frame 4.
    EXPECT_EQ(harness.Runtime().GetTime().FrameCount(), 4u);
    harness.Runtime().Flushing.Unsubscribe(flushToken);  // the harness flushes again when it ends
}

TEST_F(HeadlessHarnessTest, PointerCallsEachRunTheFrameThatDispatchesThem) {
    harness.Boot("counting");
    // A reference rather than a copy, so events logged by the later calls show up in it.
    const std::vector<std::string>& events = harness.Runtime().GetWorld().FindByName("pad")->RequireComponent<PointerLog>().events;
    harness.Tap(150.0f, 150.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"down f0 @2", "up f0 @3", "click f0 @3"})) << "down and up in separate frames";

    harness.PointerDown(120.0f, 120.0f, 3);
    // The move logs nothing but takes frame 5, which is why the release is logged at frame 6.
    harness.PointerMove(500.0f, 120.0f, 3);
    harness.PointerUp(500.0f, 120.0f, 3);
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], "down f3 @4");
    EXPECT_EQ(events[4], "up f3 @6") << "released off the pad: an up but no click";
    EXPECT_EQ(harness.Runtime().GetTime().FrameCount(), 6u);
}

}  // namespace
