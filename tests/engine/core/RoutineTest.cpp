/*
 * Runs coroutines owned by a component and steps the runtime frame by frame to pin down when they
 * resume, stop and finish. StartRoutine runs the body at once up to its first wait, and later
 * parts run inside Step, so the tests count both. The routines are lambdas that capture by
 * reference and read those captures through the closure, so each lambda is kept in a named local
 * that outlives the coroutine instead of being called as a temporary.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

struct Recorder : Component {
    std::vector<std::string> events;
    uint64_t* frameOut = nullptr;
};

// Suspends once before returning, so its awaiter has to be resumed from a later frame and not
// inline.
Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
}

}  // namespace

// Member order matters: the object is created from the runtime, and the recorder is added to the
// object.
class RoutineTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    GameObject* object = t.World().CreateObject("owner");
    Recorder& rec = object->AddComponent<Recorder>();
};

TEST_F(RoutineTest, NextFrameResumesOnTheFollowingFrame) {
    std::vector<uint64_t> frames;
    auto routine = [&]() -> Task<> {
        frames.push_back(t.Rt().GetTime().FrameCount());
        co_await NextFrame();
        frames.push_back(t.Rt().GetTime().FrameCount());
        co_await NextFrame();
        frames.push_back(t.Rt().GetTime().FrameCount());
    };
    // Brings the frame count to 1 before the routine starts, which is the first value expected
    // below.
    t.Step();
    rec.StartRoutine(routine());
    // The first entry is there without a Step, because the body ran inside StartRoutine.
    ASSERT_EQ(frames.size(), 1u);
    t.Step();
    t.Step();
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsTheRoutine) {
    int steps = 0;
    auto routine = [&]() -> Task<> {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    };
    auto handle = rec.StartRoutine(routine());
    t.Step(3);
    // One pass at the start plus one for each of the three frames.
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(t.Rt().Routines().IsRunning(handle));
    object->SetActive(false);
    EXPECT_FALSE(t.Rt().Routines().IsRunning(handle));
    // Activating the owner again does not revive the stopped routine, so the count stays at 4.
    object->SetActive(true);
    t.Step(3);
    EXPECT_EQ(steps, 4);
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroWhileRealWaitAndDelayedCallRun) {
    bool scaledDone = false, realDone = false, delayedDone = false;
    auto scaled = [&]() -> Task<> {
        co_await Seconds(0.5);
        scaledDone = true;
    };
    auto real = [&]() -> Task<> {
        co_await RealSeconds(0.5);
        realDone = true;
    };
    t.Rt().GetTime().SetTimeScale(0);
    rec.StartRoutine(scaled());
    rec.StartRoutine(real());
    // The delayed call passes its 0.5 seconds in real time too, and is tied to the object as its
    // owner.
    t.Rt().Routines().DelayCall(*object, 0.5, [&] { delayedDone = true; });
    t.StepSeconds(1.0);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    EXPECT_TRUE(delayedDone);
    t.Rt().GetTime().SetTimeScale(1);
    // None of the scaled wait was used up at scale 0, so the full 0.5 seconds is still to run; 0.6
    // leaves a margin for frame rounding.
    t.StepSeconds(0.6);
    EXPECT_TRUE(scaledDone);
}

TEST_F(RoutineTest, AwaitingATaskGivesItsResultAndDestroyingTheOwnerMidTaskIsSafe) {
    int result = 0;
    auto routine = [&]() -> Task<> { result = co_await Answer(); };
    rec.StartRoutine(routine());
    t.Step();
    EXPECT_EQ(result, 42);

    result = 0;
    rec.StartRoutine(routine());
    // At this point the routine is suspended inside the inner task, so ending it has to drop both
    // the outer and the inner coroutine.
    t.World().Destroy(object);
    t.World().ApplyDestruction();  // the frame's safe point
    t.Step(3);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(t.Rt().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
    struct Late : Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    std::vector<std::string> log;
    // Must be set before the next Step, since LateUpdate writes through the pointer without a
    // check.
    object->AddComponent<Late>().log = &log;
    auto routine = [&]() -> Task<> {
        co_await EndOfFrame();
        log.push_back("end");
    };
    rec.StartRoutine(routine());
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "end"}));
}

namespace {
// Has no wait of its own, so it finishes inline while being awaited.
Task<int> Immediate(int v) { co_return v; }
// Only the innermost level waits, for a single frame, and returns 1. Each of the other levels adds
// 1, so Nested(5) gives 6 after one Step.
Task<int> Nested(int depth) {
    if (depth == 0) {
        co_await NextFrame();
        co_return 1;
    }
    const int inner = co_await Nested(depth - 1);
    const int now = co_await Immediate(inner);
    co_return now + 1;
}
}  // namespace

TEST_F(RoutineTest, NestedTasksCompletingInlineAndAfterWaitsResumeTheirAwaitersOnce) {
    int result = 0;
    int resumedAfter = 0;
    auto routine = [&]() -> Task<> {
        result = co_await Nested(5);
        ++resumedAfter;
        // Adds zeros, so the result stays 6 while a hundred inline completions run in one resume.
        for (int i = 0; i < 100; ++i) result += co_await Immediate(0);  // no stack growth per inline completion
    };
    rec.StartRoutine(routine());
    EXPECT_EQ(result, 0);
    t.Step();
    EXPECT_EQ(result, 6);
    EXPECT_EQ(resumedAfter, 1);
    EXPECT_EQ(t.Rt().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionInsideARoutineEndsItWithOneLogLine) {
    auto routine = [&]() -> Task<> {
        // Moves the throw into Step, where the runtime has to catch it and not let it reach the
        // caller.
        co_await NextFrame();
        throw std::runtime_error("broken content");
    };
    // Empties the log so that the last captured line can only come from this routine.
    Log::ClearCaptured();
    rec.StartRoutine(routine());
    t.Step();
    EXPECT_EQ(t.Rt().Routines().RunningCount(), 0u);
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_NE(Log::Captured().back().text.find("broken content"), std::string::npos);
}
