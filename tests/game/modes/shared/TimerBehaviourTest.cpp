/*
 * Checks the level clock in both directions: counting down to zero and counting up to a target. A
 * test advances the clock by hand with a given number of seconds, or by the frame's game time when
 * no argument is passed, and compares the recorded callbacks. Every advance reports the new time,
 * and the end is noticed on the advance after the limit was reached, so it comes one call later
 * than might be expected. The clock moves only after IsStartTimer is set or Init has armed it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/modes/shared/TimerBehaviour.h"
#include "tests/support/TestRuntime.h"

namespace {

using Common::GameLogic::TimerSystem::TimerBehaviour;

// A clock with recording callbacks.
struct RecordedTimer {
    // The callbacks hold a pointer to this struct, so it must not be copied or moved. Both vectors
    // stand before the timer and thus exist before it can call back.
    std::vector<bool> ends;
    std::vector<float> updates;
    TimerBehaviour timer;
    RecordedTimer(float time, bool isBackTimer)
        : timer(time, [this](bool finished) { ends.push_back(finished); }, [this](float value) { updates.push_back(value); }, isBackTimer) {
        timer.IsStartTimer = true;
    }
};

TEST(TimerBehaviourTest, CountdownReportsEveryAdvanceThenEndsOnTheAdvanceAfterGoingBelowZero) {
    RecordedTimer r(10.0f, true);
    std::vector<float> expected;
    // Lists 9.5 down to -0.5, 21 values, so the end comes on the 22nd advance. Halves are exact in
    // float, which allows comparing the values for equality.
    for (float left = 9.5f; left >= -0.5f; left -= 0.5f) expected.push_back(left);
    for (size_t i = 0; i < expected.size(); ++i) r.timer.UpdateTimer(0.5f);
    EXPECT_EQ(r.updates, expected);
    EXPECT_TRUE(r.ends.empty());
    EXPECT_FALSE(r.timer.IsTimerEnd());

    r.timer.UpdateTimer(0.5f);
    EXPECT_EQ(r.ends, std::vector<bool>{true});
    // The final report is exactly 0, not the -0.5 reached before it.
    EXPECT_EQ(r.updates.back(), 0.0f);
    EXPECT_TRUE(r.timer.IsTimerEnd());

    const size_t updatesAtEnd = r.updates.size();
    r.timer.UpdateTimer(0.5f);
    EXPECT_EQ(r.updates.size(), updatesAtEnd) << "an ended clock does nothing";
    EXPECT_EQ(r.ends.size(), 1u);
}

TEST(TimerBehaviourTest, CountUpEndsOnTheAdvanceAfterComingWithinToleranceOfTheTarget) {
    RecordedTimer r(4.0f, false);
    for (int i = 0; i < 8; ++i) r.timer.UpdateTimer(0.5f);
    EXPECT_FLOAT_EQ(r.timer.GetTime(), 4.0f);
    EXPECT_TRUE(r.ends.empty()) << "reaching the target is seen on the next advance";
    // The ninth advance finds 4.0 already reached, so it ends the clock and adds no time.
    r.timer.UpdateTimer(0.5f);
    EXPECT_EQ(r.ends, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(r.updates.back(), 4.0f) << "the final report is the counted time";
    EXPECT_FLOAT_EQ(r.timer.GetTime(), 4.0f);
}

TEST(TimerBehaviourTest, CountUpTowardTheLowestFloatNeverEnds) {
    // The target is a huge negative number that a rising time moves away from, which gives an
    // open-ended stopwatch.
    RecordedTimer r(std::numeric_limits<float>::lowest(), false);
    for (int i = 0; i < 10000; ++i) r.timer.UpdateTimer(1.0f);
    EXPECT_TRUE(r.ends.empty());
    EXPECT_FLOAT_EQ(r.timer.GetTime(), 10000.0f);
}

TEST(TimerBehaviourTest, RemoveTimerIsAPenaltyOnACountdownAndALaterTargetOnACountUp) {
    RecordedTimer down(5.0f, true);
    down.timer.RemoveTimer(3.0f);
    EXPECT_FLOAT_EQ(down.timer.GetTime(), 2.0f);

    RecordedTimer up(1.0f, false);
    up.timer.RemoveTimer(1.0f);
    // Three advances reach 1.5 s, past the old target of 1 s but short of the new one. The fourth
    // reaches 2 s and the fifth ends the clock.
    for (int i = 0; i < 3; ++i) up.timer.UpdateTimer(0.5f);
    EXPECT_TRUE(up.ends.empty()) << "the target moved from 1 s to 2 s";
    up.timer.UpdateTimer(0.5f);
    up.timer.UpdateTimer(0.5f);
    EXPECT_EQ(up.ends, std::vector<bool>{true});
}

TEST(TimerBehaviourTest, NotStartedClockStandsStillAndUnsetCallbacksAreSkipped) {
    TimerBehaviour silent(1.0f, nullptr, nullptr, true);
    silent.UpdateTimer(0.5f);
    EXPECT_FLOAT_EQ(silent.GetTime(), 1.0f);
    silent.IsStartTimer = true;
    // The time goes 0.5, 0, -0.5, and the fourth advance ends the clock, with no callback to run
    // at any point.
    for (int i = 0; i < 4; ++i) silent.UpdateTimer(0.5f);
    EXPECT_TRUE(silent.IsTimerEnd());
}

TEST(TimerBehaviourTest, TimeEndReportsFalseOnceAndInitRearmsKeepingTheCallbacks) {
    RecordedTimer r(3.0f, true);
    // Ending by hand reports false, while running out reports true, so the callback can tell the
    // two apart.
    r.timer.TimeEnd();
    r.timer.TimeEnd();
    EXPECT_EQ(r.ends, std::vector<bool>{false}) << "the end is reported once per arming";
    r.timer.UpdateTimer(0.5f);
    EXPECT_TRUE(r.updates.empty());

    // The second argument selects count-up. Two advances reach the 2 s target and the third
    // reports true through the callback given at construction.
    r.timer.Init(2.0f, false, true);
    EXPECT_FALSE(r.timer.IsTimerEnd());
    EXPECT_FLOAT_EQ(r.timer.GetTime(), 0.0f) << "count-up starts from zero";
    r.timer.UpdateTimer(1.0f);
    r.timer.UpdateTimer(1.0f);
    r.timer.UpdateTimer(1.0f);
    EXPECT_EQ(r.ends, (std::vector<bool>{false, true}));
}

TEST(TimerBehaviourTest, AnEndCallbackThatRearmsTheClockLeavesItRunning) {
    int ends = 0;
    TimerBehaviour* self = nullptr;
    // The callback re-arms the clock from inside TimeEnd, on the first end only. The clock must
    // therefore not be marked as ended after the callback returns, or the new 5 s run would be
    // lost.
    TimerBehaviour timer(1.0f, [&](bool) { if (++ends == 1) self->Init(5.0f, true, true); }, nullptr, true);
    self = &timer;
    timer.IsStartTimer = true;
    timer.TimeEnd();
    EXPECT_FALSE(timer.IsTimerEnd());
    timer.UpdateTimer(1.0f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 4.0f);
}

TEST(TimerBehaviourTest, FrameAdvanceFollowsGameTimeAndStandsStillAtTimeScaleZero) {
    Tests::TestRuntime t;
    RecordedTimer r(10.0f, true);
    for (int i = 0; i < 60; ++i) {
        t.Step();
        // Called once per step, this adds up to one second over 60 frames, leaving 9 of 10. The
        // tolerance covers the rounding of summed frame times.
        r.timer.UpdateTimer();
    }
    EXPECT_NEAR(r.timer.GetTime(), 9.0f, 1e-3f);
    // At scale 0 the frames go on but game time does not, so a paused game costs the player no
    // level time.
    t.Rt().GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) {
        t.Step();
        r.timer.UpdateTimer();
    }
    EXPECT_NEAR(r.timer.GetTime(), 9.0f, 1e-3f);
}

}  // namespace
