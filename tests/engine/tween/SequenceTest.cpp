/*
 * Lays out tweens, gaps and callbacks on sequences, steps a test runtime and checks which values
 * moved and which callbacks ran at which time. Tween parts write through setters into floats,
 * while callbacks push a name and a time stamp into one shared event list, so a single comparison
 * covers both order and timing. Layout has to be finished before the first step, because a started
 * sequence refuses new parts. Once placed, a part takes its time, pausing and lifetime from the
 * sequence, yet it can still be killed by its own target or skipped when its own owner goes
 * inactive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

class SequenceTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    // Initialized from t, so it has to stay declared after it.
    GameObject* object = t.World().CreateObject("sequenced");
    float a = 0, b = 0;
    std::vector<std::string> events;

    // Captures v by reference, so the variable must outlive the tween. Linear ease makes the value
    // equal the fraction of time played, which keeps the expected numbers simple.
    TweenHandle Tween(float& v, float end, float durationSec) {
        return Tweens::To(*object, [&v] { return v; }, [&v](float x) { v = x; }, end, durationSec).SetEase(Ease::Linear);
    }
    // Stamps the name with the time in rounded hundredths of a second: a callback that runs 0.5 s
    // in gives "a@50". The closure keeps its own copy of the name but reaches the event list
    // through the fixture.
    std::function<void()> Note(std::string name) {
        return [this, name] { events.push_back(name + "@" + std::to_string(static_cast<int>(std::lround(Now() * 100)))); };
    }
    double Now() { return t.Rt().GetTime().UnscaledTime(); }
};

TEST_F(SequenceTest, InsertAtTimeRunsPartsAndCallbacksInTimeOrder) {
    Sequence seq = Tweens::CreateSequence(*object);
    // The second part runs from 0.25 to 0.75 and so moves the end past the first part's 0.5. The
    // callback at 0.6 lies inside that span, and the appended one lands on the end, at 0.75.
    seq.Append(Tween(a, 1, 0.5f).OnComplete(Note("a")))
        .Insert(0.25f, Tween(b, 1, 0.5f).OnComplete(Note("b")))
        .InsertCallback(0.6f, Note("callback"))
        .AppendCallback(Note("appended"))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(seq.DurationSec(), 0.75f);
    // 12 frames, which stops short of the second part's start at 0.25.
    t.StepSeconds(0.2);
    EXPECT_GT(a, 0.0f);
    EXPECT_EQ(b, 0.0f);  // not reached yet
    // Brings the total to 0.8 s, just past the end at 0.75.
    t.StepSeconds(0.6);
    // Times in hundredths, to the frame (1/60 s) that crossed each point.
    EXPECT_EQ(events, (std::vector<std::string>{"a@50", "callback@60", "b@75", "appended@75", "sequence@75"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, AppendJoinPrependAndIntervalsLayOutTheTimeline) {
    float c = 0, d = 0;
    Sequence seq = Tweens::CreateSequence(*object);
    // Join starts b together with a at 0, and c follows the gap at 1.5 and ends at 2. Prepending d
    // shifts all of that by 0.25, and the prepended gap shifts everything by another 0.25. So d
    // ends at 0.5, b at 0.25 + 0.25 + 0.5 = 1 and c at 2.5.
    seq.Append(Tween(a, 1, 1.0f))
        .Join(Tween(b, 1, 0.5f).OnComplete(Note("joined")))
        .AppendInterval(0.5f)
        .Append(Tween(c, 1, 0.5f).OnComplete(Note("appended")))
        .Prepend(Tween(d, 1, 0.25f).OnComplete(Note("prepended")))
        .PrependInterval(0.25f)
        .InsertCallback(0, Note("start"));
    EXPECT_FLOAT_EQ(seq.DurationSec(), 2.5f);
    t.StepSeconds(2.5);
    // A callback at time 0 waits for the first frame, and 1/60 s rounds to 2 hundredths.
    EXPECT_EQ(events, (std::vector<std::string>{"start@2", "prepended@50", "joined@100", "appended@250"}));
}

TEST_F(SequenceTest, LoopsRestartOrPlayBackTheirParts) {
    struct Case {
        const char* name;
        LoopType type;
        float afterFirstLoop;
        float end;
    };
    for (const Case& c : {Case{"restart", LoopType::Restart, 0.0f, 1.0f}, Case{"yoyo", LoopType::Yoyo, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        a = 0;
        int partCompletes = 0, completes = 0, callbacks = 0;
        Sequence seq = Tweens::CreateSequence(*object);
        seq.Append(Tween(a, 1, 0.5f).OnComplete([&] { ++partCompletes; }))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completes; });
        t.StepSeconds(0.5);
        // One frame into the second loop. A frame is 1/30 of the 0.5 s part, so restart gives 0 +
        // 1/30 and yoyo gives 1 - 1/30.
        t.Step();
        EXPECT_NEAR(a, c.afterFirstLoop + (c.type == LoopType::Yoyo ? -1 : 1) / 30.0f, 1e-3f);
        t.StepSeconds(0.5);
        EXPECT_EQ(a, c.end);
        EXPECT_EQ(completes, 1);
        // The backward loop of a yoyo fires neither the part's OnComplete nor the callback, so
        // each counts 1 instead of 2.
        EXPECT_EQ(partCompletes, c.type == LoopType::Yoyo ? 1 : 2);
        EXPECT_EQ(callbacks, c.type == LoopType::Yoyo ? 1 : 2);
    }
}

TEST_F(SequenceTest, EaseBendsTheWholeTimeline) {
    Sequence seq = Tweens::CreateSequence(*object);
    seq.Append(Tween(a, 1, 0.5f)).Append(Tween(b, 1, 0.5f)).SetEase(Ease::InQuad);
    t.StepSeconds(0.5);  // InQuad at half time: a quarter of the timeline
    // A quarter of the 1 s timeline is 0.25 s, which is halfway through the first linear part and
    // before the second one starts.
    EXPECT_NEAR(a, 0.5f, 0.02f);
    EXPECT_EQ(b, 0.0f);
    t.StepSeconds(0.5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, AnUnscaledSequencePlaysAtTimeScaleZeroAndDrivesItsParts) {
    Sequence seq = Tweens::CreateSequence(*object);
    seq.Append(Tween(a, 1, 0.5f)).SetUpdate(true);
    Sequence scaled = Tweens::CreateSequence(*object);
    scaled.Append(Tween(b, 1, 0.5f).SetUpdate(true));  // a part's own setting is ignored
    // With scaled time frozen, only the sequence that was itself set to unscaled time can advance.
    t.Rt().GetTime().SetTimeScale(0);
    t.StepSeconds(0.5);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    // The scaled sequence is still waiting, not finished or dropped.
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(SequenceTest, KillStopsEveryPartWhileKillWithCompleteFinishesThem) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        a = b = 0;
        events.clear();
        TweenHandle first = Tween(a, 1, 0.5f), second = Tween(b, 1, 0.5f).OnComplete(Note("b"));
        Sequence seq = Tweens::CreateSequence(*object);
        seq.Append(first).Append(second).AppendCallback(Note("end")).OnComplete(Note("sequence")).OnKill(Note("killed"));
        // Halfway through the first part, so the second has not started when the kill comes.
        t.StepSeconds(0.25);
        // Kill runs its callbacks inside the call, so they carry the time read here, before any
        // further step.
        const std::string at = "@" + std::to_string(static_cast<int>(std::lround(Now() * 100)));
        seq.Kill(complete);
        EXPECT_FALSE(first.IsActive());
        EXPECT_FALSE(second.IsActive());
        const float heldA = a;
        t.StepSeconds(1);
        EXPECT_EQ(a, complete ? 1.0f : heldA);
        // A plain kill leaves the unreached second part at 0, while completing also plays the
        // parts that were still ahead.
        EXPECT_EQ(b, complete ? 1.0f : 0.0f);
        if (complete) {
            // Completing fires what was left in timeline order, then the sequence's own
            // OnComplete, and OnKill last.
            EXPECT_EQ(events, (std::vector<std::string>{"b" + at, "end" + at, "sequence" + at, "killed" + at}));
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"killed" + at}));
        }
    }
}

TEST_F(SequenceTest, KillingAPartByTargetStopsOnlyThatPart) {
    int token = 0;
    int completes = 0;
    Sequence seq = Tweens::CreateSequence(*object);
    // The target serves only as an identity, so the address of any local variable will do. The
    // joined part keeps its own target and is not matched by the kill below.
    seq.Append(Tween(a, 1, 0.5f).SetTarget(&token)).Join(Tween(b, 1, 0.5f)).OnComplete([&] { ++completes; });
    t.StepSeconds(0.25);
    EXPECT_TRUE(Tweens::IsTweening(&token));
    EXPECT_EQ(Tweens::Kill(&token), 1);
    const float held = a;
    t.StepSeconds(0.5);
    EXPECT_EQ(a, held);
    EXPECT_EQ(b, 1.0f);
    // Losing a part does not stop the sequence from reaching its end and completing.
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Sequence inner = Tweens::CreateSequence(*object);
    // The callback belongs to the inner timeline and therefore fires once per inner loop.
    inner.Append(Tween(a, 1, 0.25f)).AppendCallback(Note("inner"));
    inner.SetLoops(2);
    Sequence outer = Tweens::CreateSequence(*object);
    outer.AppendInterval(0.25f).Append(inner).Append(Tween(b, 1, 0.25f)).AppendCallback(Note("outer"));
    // A gap of 0.25, two inner loops of 0.25 and a last part of 0.25 make 1. The inner loops end
    // at 0.5 and 0.75, which are the times expected below.
    EXPECT_FLOAT_EQ(outer.DurationSec(), 1.0f);
    t.StepSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"inner@50", "inner@75", "outer@100"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Sequence seq = Tweens::CreateSequence(*object);
    // The lambda captures the handle by reference, so seq has to outlive the step that runs it.
    // The kill at 0.25 must also hold back the callback at 0.3.
    seq.Append(Tween(a, 1, 0.5f)).InsertCallback(0.25f, [&] { seq.Kill(); }).InsertCallback(0.3f, Note("late"))
        .OnKill(Note("killed"));
    t.StepSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"killed@25"}));
    // The part stood near 0.5 when the kill came. A value near 1 would mean that it went on
    // playing by itself.
    EXPECT_LT(a, 0.6f);
    EXPECT_EQ(t.Rt().Tweens().ActiveCount(), 0u);
}

TEST_F(SequenceTest, DestroyingTheOwnerKillsTheSequenceAndItsParts) {
    GameObject* other = t.World().CreateObject("other");
    // This part belongs to another object, which stays alive, so only the end of the sequence can
    // stop it.
    TweenHandle part = Tweens::To(*other, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f);
    Sequence seq = Tweens::CreateSequence(*object);
    seq.Append(Tween(a, 1, 0.5f)).Append(part).AppendCallback(Note("end"));
    t.StepSeconds(0.1);
    t.World().Destroy(object);
    t.StepSeconds(1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(part.IsActive());
    // Destroying the owner ends the sequence without running the callbacks still ahead.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(b, 0.0f);
}

TEST_F(SequenceTest, APartWhoseOwnerGoesAwayIsSkipped) {
    GameObject* other = t.World().CreateObject("other");
    Sequence seq = Tweens::CreateSequence(*object);
    seq.Append(Tweens::To(*other, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f)).Join(Tween(a, 1, 0.5f))
        .OnComplete(Note("done"));
    t.StepSeconds(0.1);
    // Deactivates only the owner of the first part, while the sequence's own owner stays active.
    other->SetActive(false);
    const float held = b;
    t.StepSeconds(0.5);
    EXPECT_EQ(b, held);
    EXPECT_EQ(a, 1.0f);
    // The skipped part does not hold up the sequence, whose OnComplete still runs once.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SequenceTest, PartsAreDrivenOnlyByTheSequence) {
    TweenHandle part = Tween(a, 1, 0.5f);
    Sequence seq = Tweens::CreateSequence(*object);
    seq.Append(part);
    // Pausing, restarting, looping and delaying a placed part would break the sequence's timeline,
    // so these calls throw instead of being ignored.
    EXPECT_THROW(part.Pause(), std::logic_error);
    EXPECT_THROW(part.Restart(), std::logic_error);
    EXPECT_THROW(part.SetLoops(-1), std::logic_error);
    EXPECT_THROW(part.SetDelay(0.1f), std::logic_error);
    // Pausing the sequence holds the part too, and playing it again lets the part run its full 0.5
    // s.
    seq.Pause();
    t.StepSeconds(0.5);
    EXPECT_EQ(a, 0.0f);
    seq.Play();
    t.StepSeconds(0.5);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(SequenceTest, PlacingPartsWrongFailsLoudly) {
    Sequence running = Tweens::CreateSequence(*object);
    // The 1 s gap keeps this sequence alive and started while the misuse cases try to add to it.
    running.AppendInterval(1);
    t.Step();
    TweenHandle placed = Tween(a, 1, 1);
    Sequence holder = Tweens::CreateSequence(*object);
    holder.Append(placed);
    // Stepped once on its own below, so it already counts as running when a sequence tries to take
    // it.
    TweenHandle ran = Tween(b, 1, 1);
    t.Step();
    const std::vector<std::pair<const char*, std::function<void()>>> misuse = {
        {"after it started", [&] { running.Append(Tween(b, 1, 1)); }},
        {"interval after it started", [&] { running.AppendInterval(1); }},
        {"callback after it started", [&] { running.AppendCallback([] {}); }},
        {"already placed", [&] { Tweens::CreateSequence(*object).Append(placed); }},
        {"already running", [&] { Tweens::CreateSequence(*object).Append(ran); }},
        {"endless loop", [&] { Tweens::CreateSequence(*object).Append(Tween(b, 1, 1).SetLoops(-1)); }},
        {"itself", [&] {
             // Both uses of s refer to the same sequence, so this would make it contain itself.
             Sequence s = Tweens::CreateSequence(*object);
             s.Append(s);
         }},
        {"its own parent", [&] {
             // The first Append is valid. The second would close a cycle between the two and has
             // to throw.
             Sequence inner = Tweens::CreateSequence(*object);
             Sequence outer = Tweens::CreateSequence(*object);
             outer.Append(inner);
             inner.Append(outer);
         }},
        {"negative time", [&] { Tweens::CreateSequence(*object).Insert(-1, Tween(b, 1, 1)); }},
        {"From on a sequence", [&] { Tweens::CreateSequence(*object).From(); }},
    };
    for (const auto& [name, call] : misuse) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), std::logic_error);
    }
}

TEST_F(SequenceTest, AFromPartShowsItsStartAtOnceAndPlaysWhenReached) {
    a = 1;
    Sequence seq = Tweens::CreateSequence(*object);
    // From swaps the ends: a jumps from 1 to the given 0 during this call and later plays back to
    // 1. The gap delays only the playing, not the jump.
    seq.AppendInterval(0.5f).Append(Tween(a, 0, 0.5f).From());
    EXPECT_EQ(a, 0.0f);
    t.StepSeconds(0.25);
    EXPECT_EQ(a, 0.0f);
    t.StepSeconds(0.75);
    EXPECT_EQ(a, 1.0f);
}
