/*
 * Drives single tweens frame by frame and checks their values, timing, handles, owners and
 * callbacks. A tween reads its start through a getter and writes each step through a setter, so
 * most tests only step the runtime and look at the written value. Frames last 1/60 s, which makes
 * 0.5 s equal to 30 steps and lets values be worked out exactly. The later tests cover tweens that
 * end with their owner, and callbacks that kill, start, complete or restart tweens while the
 * manager is stepping them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

using namespace Engine;

namespace {

// Signed turn about +Y from one orientation to the next, in degrees.
float YawStepDegrees(Quaternion from, Quaternion to) {
    const Quaternion d = glm::inverse(from) * to;
    // For a pure turn about Y, d.y is the sine and d.w the cosine of half the angle, so a quarter
    // turn gives 2 * 45 = 90 degrees.
    float angle = glm::degrees(2.0f * std::atan2(d.y, d.w));
    // Doubling the atan2 result can give up to 360 either way, since a quaternion and its negative
    // mean the same rotation. Folding brings it to the short way round: 350 becomes -10.
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    return angle;
}

}  // namespace

class TweenTest : public ::testing::Test {
protected:
    Tests::TestRuntime t;
    // Needs t to be built already, and the transform reference below needs this object, so the
    // three members keep this order.
    GameObject* object = t.World().CreateObject("tweened");
    Transform& transform = object->GetTransform();
    float value = 0;

    // Sets no ease, so the tween runs with the default one unless a test chains SetEase.
    TweenHandle ValueTween(float end, float durationSec) {
        return Tweens::To(*object, [this] { return value; }, [this](float v) { value = v; }, end, durationSec);
    }
    TweenManager& Manager() { return t.Rt().Tweens(); }
};

TEST_F(TweenTest, ReachesTheEndAtItsDurationWithOutQuadByDefaultAndCompletesOnce) {
    int completed = 0, updates = 0;
    TweenHandle tween = ValueTween(10, 0.5f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });
    // 15 frames are 0.25 s, half of the duration, where OutQuad has already covered three
    // quarters: 7.5 of 10.
    t.Step(15);
    EXPECT_NEAR(value, 10 * EaseEvaluate(Ease::OutQuad, 0.5f), 1e-3f);
    EXPECT_NEAR(tween.ElapsedSec(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(tween.DurationSec(), 0.5f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    t.Step(15);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    // One update per frame, including the frame that completes the tween.
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(tween.IsActive());
    // Further steps must not bring a second completion.
    t.Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheTweenFirstRunsAfterItsDelay) {
    // The returned handle is dropped on purpose: the tween lives in the manager and plays on
    // without it.
    ValueTween(10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    t.StepSeconds(0.25);
    value = 6;  // moved by someone else while the tween waits
    // The delay is used up here, but no playing time has passed, so the value is still the 6 set
    // from outside.
    t.StepSeconds(0.25);
    EXPECT_NEAR(value, 6, 1e-4f);
    // Half of the way from the captured 6 to 10 is 8. A start captured at creation would give 5.
    t.StepSeconds(0.5);
    EXPECT_NEAR(value, 8, 1e-3f);
    t.StepSeconds(0.5);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeEndsAtAnOffsetAndFromJumpsToTheGivenValueAndReturns) {
    struct Case {
        const char* name;
        bool relative, from;
        float immediately, end;
    };
    // The value starts at 2 and the tween is given 3. Relative turns the 3 into 2 + 3 = 5, and
    // From jumps to the given end at once and plays back to 2.
    const Case cases[] = {
        {"plain", false, false, 2, 3},
        {"relative", true, false, 2, 5},
        {"from", false, true, 3, 2},
        {"relative from", true, true, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 2;
        TweenHandle tween = ValueTween(3, 0.5f);
        // From writes the value during the call, so the offset is switched on before it.
        if (c.relative) tween.SetRelative();
        if (c.from) tween.From();
        EXPECT_FLOAT_EQ(value, c.immediately);
        t.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, KillByTargetStopsWithoutCompletingAndCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "stop");
        transform.SetPosition({0, 0, 0});
        int completed = 0, killed = 0;
        TweenHandle tween = Tweens::DoMove(transform, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        t.StepSeconds(0.25);
        EXPECT_TRUE(Tweens::IsTweening(&transform));
        // Where the tween stood at the kill. The plain kill must leave the object exactly there.
        const float reached = transform.Position().x;
        EXPECT_EQ(Tweens::Kill(&transform, complete), 1);
        EXPECT_FALSE(Tweens::IsTweening(&transform));
        EXPECT_FALSE(tween.IsActive());
        t.StepSeconds(1.0);
        EXPECT_FLOAT_EQ(transform.Position().x, complete ? 10.0f : reached);
        EXPECT_EQ(completed, complete ? 1 : 0);
        // OnKill runs once in both cases, while OnComplete runs only when the kill completes the
        // tween.
        EXPECT_EQ(killed, 1);
    }
}

TEST_F(TweenTest, KillMatchesOnlyItsTargetAndKillAllStopsEverything) {
    GameObject* other = t.World().CreateObject("other");
    Tweens::DoScale(transform, 2.0f, 1.0f);
    Tweens::DoScale(other->GetTransform(), 2.0f, 1.0f);
    int a = 0;
    // SetTarget replaces the default target, so this tween no longer matches a kill by transform
    // even though it shares the owner.
    Tweens::To(*object, [&] { return 0.0f; }, [&](float) { ++a; }, 1.0f, 1.0f).SetTarget(&a);
    EXPECT_EQ(Tweens::Kill(&transform), 1);
    EXPECT_TRUE(Tweens::IsTweening(&other->GetTransform()));
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // Returns how many tweens were stopped: the other object's scale and the one aimed at a.
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
    t.Step();
    // No step came before the kill, so the setter has not run even once.
    EXPECT_EQ(a, 0);
}

TEST_F(TweenTest, UnscaledTweenPlaysAtTimeScaleZeroWhileAScaledOneWaits) {
    float scaled = 0, unscaled = 0;
    Tweens::To(*object, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens::To(*object, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    t.Rt().GetTime().SetTimeScale(0);
    t.StepSeconds(0.5);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    // The scaled tween lost no time while frozen, so from here it still needs its full 0.5 s.
    t.Rt().GetTime().SetTimeScale(1);
    t.StepSeconds(0.5);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, LoopsRestartPlayBackOrAddUp) {
    struct Case {
        const char* name;
        LoopType type;
        int loops;
        float atLoopStart;  // value just after the first loop ends
        float end;
    };
    // Each loop covers 10. An even yoyo count ends back at the start and an odd one at the end,
    // while incremental adds its loops up to 30.
    const Case cases[] = {
        {"restart", LoopType::Restart, 3, 0, 10},
        {"yoyo back to start", LoopType::Yoyo, 2, 10, 0},
        {"yoyo odd count", LoopType::Yoyo, 3, 10, 10},
        {"incremental", LoopType::Incremental, 3, 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0;
        int completed = 0;
        ValueTween(10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        t.StepSeconds(0.5);
        t.Step();  // one frame into the second loop
        // A frame is 1/30 of a 0.5 s loop, so the value moves by 10/30, about 0.33: up from the
        // loop's start for restart and incremental, down from 10 for yoyo.
        EXPECT_NEAR(value, c.atLoopStart + (c.type == LoopType::Yoyo ? -1 : 1) * 10 * (1 / 30.0f), 1e-3f);
        // Runs well past the last loop, so the checks also show that the end value stays and
        // completion does not repeat.
        t.StepSeconds(0.5 * c.loops);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, EndlessLoopRunsUntilCompletedThenEndsItsLoop) {
    int completed = 0;
    TweenHandle tween = ValueTween(10, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    EXPECT_EQ(tween.DurationSec(), std::numeric_limits<float>::infinity());
    // 10.25 s are 20.5 loops of 0.5 s. Counted from 0, loop 20 is even and plays forward, and its
    // middle is 5.
    t.StepSeconds(10.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 5, 1e-2f);
    tween.Complete();  // in loop 20 (forward): ends at the end value
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PunchOscillatesAroundTheStartDecaysAndEndsExactlyThere) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        transform.SetLocalScale(Vector3(1));
        float highEarly = 0, highLate = 0, lowest = 0;
        // The zero strength on Z must leave that axis at 1 in every frame.
        TweenHandle punch = Tweens::DoPunchScale(transform, Vector3(0.5f, 0.5f, 0), 1.0f, 5, elasticity);
        for (int frame = 1; frame <= 60; ++frame) {
            t.Step();
            const float d = transform.LocalScale().x - 1;
            EXPECT_FLOAT_EQ(transform.LocalScale().z, 1);
            lowest = std::min(lowest, d);
            // Compares the peak of the first quarter with that of the last quarter to show the
            // decay.
            if (frame <= 15) highEarly = std::max(highEarly, d);
            if (frame > 45) highLate = std::max(highLate, d);
        }
        EXPECT_GT(highEarly, 0.3f);
        EXPECT_LT(highLate, highEarly / 2);
        // Full elasticity swings to the other side of the start, while zero elasticity only pushes
        // out and comes back.
        if (elasticity > 0) {
            EXPECT_LT(lowest, -0.2f);
        } else {
            EXPECT_GE(lowest, 0.0f);
        }
        // Exact equality on purpose: a leftover rounding error would build up over repeated
        // punches.
        EXPECT_EQ(transform.LocalScale(), Vector3(1));
        EXPECT_FALSE(punch.IsActive());
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtTheStart) {
    transform.SetLocalPosition({1, 2, 3});
    Tweens::DoShakePosition(transform, {0.5f, 0.5f, 0}, 0.5f, 10);
    // Without this flag, a shake that never moves the object would pass all the limits below.
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {
        t.Step();
        const Vector3 d = transform.LocalPosition() - Vector3(1, 2, 3);
        moved = moved || glm::length(d) > 0.05f;
        EXPECT_LE(std::fabs(d.x), 0.5001f);
        EXPECT_LE(std::fabs(d.y), 0.5001f);
        // The Z axis has zero strength and must not change at all.
        EXPECT_EQ(d.z, 0.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(transform.LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(TweenTest, FastBeyond360TurnsTheWholeWayWhileFastTakesTheShortestPath) {
    struct Case {
        RotateMode mode;
        float expectedTurn;
    };
    // 540 degrees is one full turn plus 180, so both modes end facing the same way and differ only
    // in the distance turned.
    for (const Case& c : {Case{RotateMode::FastBeyond360, 540}, Case{RotateMode::Fast, 180}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The constructor takes w first, so this is the identity rotation.
        transform.SetLocalRotation(Quaternion(1, 0, 0, 0));
        Tweens::DoLocalRotate(transform, {0, 540, 0}, 1.5f, c.mode).SetEase(Ease::Linear);
        float turned = 0;
        Quaternion previous = transform.LocalRotation();
        for (int frame = 0; frame < 90; ++frame) {
            t.Step();
            // Adds up the turn of each frame, because the final orientation cannot show full
            // turns. The steps are at most 540 / 90 = 6 degrees, far below the 180 at which
            // folding would hide one.
            turned += YawStepDegrees(previous, transform.LocalRotation());
            previous = transform.LocalRotation();
        }
        EXPECT_NEAR(std::fabs(turned), c.expectedTurn, 0.5f);
        // The end orientation is half a turn from the identity in both modes, and the sign is
        // dropped because 180 and -180 are the same.
        EXPECT_NEAR(std::fabs(YawStepDegrees(Quaternion(1, 0, 0, 0), transform.LocalRotation())), 180, 0.01f);
    }
}

TEST_F(TweenTest, LocalAxisAddTurnsOnTopOfTheCurrentRotation) {
    transform.SetLocalEulerAngles({0, 90, 0});
    Tweens::DoLocalRotate(transform, {0, 0, 30}, 0.5f, RotateMode::LocalAxisAdd);
    t.StepSeconds(0.5);
    // Multiplying on the right applies the 30 degrees about the object's own, already turned axes.
    const Quaternion expected = QuaternionFromEuler({0, 90, 0}) * QuaternionFromEuler({0, 0, 30});
    // A rotation and its negated quaternion are equal, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(transform.LocalRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, RectTransformTweensMoveAnchorsAndSize) {
    GameObject* ui = t.World().CreateUiObject("panel");
    RectTransform& rect = *ui->GetRectTransform();
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({100, 100});
    Tweens::DoAnchorPos(rect, {50, -20}, 0.5f);
    // Ends at 0.25 s, halfway through the anchor tween, and its final size must still be there at
    // 0.5 s.
    Tweens::DoSizeDelta(rect, {200, 40}, 0.25f);
    EXPECT_TRUE(Tweens::IsTweening(&rect));
    t.StepSeconds(0.5);
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(50, -20));
    EXPECT_EQ(rect.SizeDelta(), Vector2(200, 40));
}

TEST_F(TweenTest, PauseHoldsPlayResumesRestartGoesBackToTheStart) {
    TweenHandle tween = ValueTween(10, 1.0f).SetEase(Ease::Linear);
    t.StepSeconds(0.5);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    const float held = value;
    t.StepSeconds(0.5);
    EXPECT_EQ(value, held);
    tween.Play();
    // The 0.5 s spent paused do not count: 0.5 s before and 0.25 s after give 7.5.
    t.StepSeconds(0.25);
    EXPECT_NEAR(value, 7.5f, 1e-3f);
    tween.Restart();
    // Restart writes the start value within the call, without waiting for a step.
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(tween.ElapsedSec(), 0.0f, 1e-6f);
    t.StepSeconds(1.0);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, EveryCallOnAStaleHandleDoesNothing) {
    int calls = 0;
    TweenHandle finished = ValueTween(1, 0.1f);
    t.StepSeconds(0.2);
    // Covers both kinds of stale handle: one whose tween has finished and one that never had a
    // tween.
    for (TweenHandle stale : {finished, TweenHandle{}}) {
        // The setters still return a handle when stale, so a whole chain must pass without storing
        // a callback or moving the value.
        stale.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).SetUpdate(true).SetTarget(&calls).SetRelative().From()
            .OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
        stale.Pause();
        stale.Play();
        stale.Restart();
        stale.Complete();
        stale.Kill();
        EXPECT_FALSE(stale.IsActive());
        EXPECT_FALSE(stale.IsPlaying());
        EXPECT_EQ(stale.ElapsedSec(), 0.0f);
        EXPECT_EQ(stale.DurationSec(), 0.0f);
    }
    t.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(&calls));
}

TEST_F(TweenTest, HandlesOfAnEndedRuntimeAreStale) {
    // Declared outside the block so that the handle outlives the runtime its tween belongs to.
    TweenHandle survivor;
    {
        Tests::TestRuntime other;
        GameObject* o = other.World().CreateObject("o");
        survivor = Tweens::DoScale(o->GetTransform(), 2.0f, 1.0f);
        EXPECT_TRUE(survivor.IsActive());
    }
    EXPECT_FALSE(survivor.IsActive());
    // Even a completing kill must do nothing here, since the tween and its runtime are gone.
    survivor.Kill(true);
}

TEST_F(TweenTest, MisuseFailsLoudly) {
    TweenHandle tween = ValueTween(1, 1);
    // NaN has its own case because every ordered comparison with it is false, so a plain check for
    // a duration below zero would let it through.
    const std::vector<std::pair<const char*, std::function<void()>>> misuse = {
        {"negative duration", [&] { ValueTween(1, -1); }},
        {"NaN duration", [&] { ValueTween(1, std::nanf("")); }},
        {"negative delay", [&] { tween.SetDelay(-0.1f); }},
        {"loop count below -1", [&] { tween.SetLoops(-2); }},
        {"From on a punch", [&] { Tweens::DoPunchScale(transform, Vector3(1), 1).From(); }},
        {"DoValue without a callback", [&] { Tweens::DoValue(*object, 0, 1, 1, nullptr); }},
        {"To without a setter", [&] { Tweens::To(*object, [] { return 0.0f; }, std::function<void(float)>{}, 1.0f, 1.0f); }},
    };
    for (const auto& [name, call] : misuse) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), std::logic_error);
    }
}

TEST_F(TweenTest, AnInactiveOwnerGetsAStaleHandleAndAWarning) {
    object->SetActive(false);
    // Empties the captured log so that the last line can only come from the calls below.
    Log::ClearCaptured();
    TweenHandle tween = Tweens::DoScale(transform, 2.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    ASSERT_FALSE(Log::Captured().empty());
    EXPECT_EQ(Log::Captured().back().level, LogLevel::Warning);
    // The warning has to name the object, so that a log reader can find the inactive owner.
    EXPECT_NE(Log::Captured().back().text.find("tweened"), std::string::npos);
}

// ---- owners ----

namespace {

// Records every callback of its tween; a callback after destruction would touch freed memory.
struct Tweened : Component {
    // Has to be set before the tween first steps, as all three callbacks write through it.
    std::vector<std::string>* journal = nullptr;
    TweenHandle tween;
    bool destroyOwnerInUpdate = false;
    // Called by the tests once the journal is set; the tween does not start by itself when the
    // component is added.
    void Begin() {
        // The callbacks capture this component, so they must not run once it is destroyed with its
        // owner.
        tween = Tweens::DoLocalMoveX(GetTransform(), 10, 1.0f)
                    .OnUpdate([this] { journal->push_back(Owner().Name() + " update"); })
                    .OnComplete([this] { journal->push_back(Owner().Name() + " complete"); })
                    .OnKill([this] { journal->push_back(Owner().Name() + " kill"); });
    }
    void Update() override {
        // Asks for the destruction from inside the world's update, while components are still
        // being visited.
        if (destroyOwnerInUpdate) GetWorld().Destroy(&Owner());
    }
};

}  // namespace

class TweenOwnerTest : public TweenTest {
protected:
    std::vector<std::string> journal;
    // The base fixture has already built object. The journal is declared before the two parts
    // because Attach hands out its address.
    GameObject* child = object->CreateChild("child");
    Tweened& parentPart = Attach(*object);
    Tweened& childPart = Attach(*child);

    Tweened& Attach(GameObject& o) {
        Tweened& c = o.AddComponent<Tweened>();
        // The journal comes before Begin, so the tween never exists without a place to write to.
        c.journal = &journal;
        c.Begin();
        return c;
    }
};

TEST_F(TweenOwnerTest, DestroyingOrDeactivatingTheOwnerKillsItsTweensWithoutCallbacks) {
    enum class End { DestroyParent, DeactivateParent, DeactivateChild, DestroyQueuedDuringUpdate };
    for (End end : {End::DestroyParent, End::DeactivateParent, End::DeactivateChild, End::DestroyQueuedDuringUpdate}) {
        SCOPED_TRACE(static_cast<int>(end));
        Tests::TestRuntime fresh;  // each case its own world
        std::vector<std::string> log;
        GameObject* parent = fresh.World().CreateObject("parent");
        GameObject* kid = parent->CreateChild("kid");
        Tweened& p = parent->AddComponent<Tweened>();
        Tweened& k = kid->AddComponent<Tweened>();
        p.journal = k.journal = &log;
        p.Begin();
        k.Begin();
        fresh.Step(3);
        // Two tweens with one update each over three frames.
        EXPECT_EQ(log.size(), 6u);
        log.clear();
        // Copies the handles, since the components holding them may be destroyed by the case
        // below.
        const TweenHandle parentTween = p.tween, kidTween = k.tween;
        switch (end) {
            case End::DestroyParent: fresh.World().Destroy(parent); break;
            case End::DeactivateParent: parent->SetActive(false); break;
            case End::DeactivateChild: kid->SetActive(false); break;
            // Only sets the flag. The destruction happens in the parent's Update during the next
            // step.
            case End::DestroyQueuedDuringUpdate: p.destroyOwnerInUpdate = true; break;
        }
        fresh.Step();
        // Deactivating or destroying the parent takes the child along, while deactivating the
        // child leaves the parent's tween running.
        const bool parentDies = end != End::DeactivateChild;
        EXPECT_EQ(parentTween.IsActive(), !parentDies);
        EXPECT_FALSE(kidTween.IsActive());
        // 1.5 s, longer than the 1 s tweens, so a surviving one has time to complete.
        fresh.Step(90);
        // rfind with position 0 matches only at the start of the line, so this accepts entries
        // from the parent and none from the child.
        for (const std::string& line : log) EXPECT_EQ(line.rfind("parent", 0), 0u) << line;
        if (parentDies) {
            // Not even OnKill runs when the owner goes, nor an update in the frame that destroys
            // it.
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_GE(log.size(), 2u);
            // A surviving tween that completes normally ends with two entries, complete and then
            // kill.
            EXPECT_EQ(log[log.size() - 2], "parent complete");
        }
        EXPECT_EQ(fresh.Rt().Tweens().ActiveCount(), 0u);
    }
}

TEST_F(TweenOwnerTest, ReactivatingTheOwnerDoesNotBringItsTweensBack) {
    t.Step();
    object->SetActive(false);
    object->SetActive(true);
    // Drops the updates of the first step, so whatever is found later came after the reactivation.
    journal.clear();
    // 70 frames would be enough for the 1 s tweens to play to their end had they come back.
    t.Step(70);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(parentPart.tween.IsActive());
    EXPECT_FALSE(childPart.tween.IsActive());
}

// ---- callbacks that change the tween set ----

TEST_F(TweenTest, ACallbackMayKillItsOwnTweenOrOthers) {
    int updates = 0, completed = 0, killed = 0;
    float other = 0;
    TweenHandle victim = Tweens::To(*object, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                             .OnKill([&] { ++killed; });
    // Declared before it is assigned so that the callback can capture it by reference and kill its
    // own tween.
    TweenHandle self;
    self = ValueTween(10, 1.0f)
               .OnUpdate([&] {
                   if (++updates == 3) {
                       // Both kills happen while the manager is stepping, one on another tween and
                       // one on the tween whose callback is running.
                       victim.Kill();
                       self.Kill();
                   }
               })
               .OnComplete([&] { ++completed; })
               .OnKill([&] { ++killed; });
    t.Step(60);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completed, 0);
    // OnKill ran once for the victim and once for the tween itself, although the victim was ended
    // by another tween's callback.
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackMayStartTweensWhichBeginOnTheNextStep) {
    // Completing starts the next leg; many new tweens grow the pool while it is being stepped.
    std::vector<float> values(64, 0.0f);
    int legs = 0;
    // Held in a named std::function because it refers to itself: every finished leg schedules the
    // next one. It must outlive the tweens, as must legs and values.
    std::function<void()> nextLeg = [&] {
        // The fourth call only counts and stops the chain, so legs ends at 4 while the values end
        // at 3, the target of the last leg.
        if (++legs > 3) return;
        for (size_t i = 0; i < values.size(); ++i)
            Tweens::To(*object, [&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; },
                       static_cast<float>(legs), 0.1f);
        // This tween only times the leg. Its completion starts the next 64 tweens.
        ValueTween(static_cast<float>(legs), 0.1f).OnComplete(nextLeg);
    };
    ValueTween(0, 0.1f).OnComplete(nextLeg);
    t.StepSeconds(0.1);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(values[0], 0.0f);  // made during the step: not advanced in it
    t.Step();
    EXPECT_GT(values[0], 0.0f);
    // Three legs of 0.1 s fit easily, and so do the extra frames on which new tweens start.
    t.StepSeconds(1.0);
    EXPECT_EQ(legs, 4);
    for (float v : values) EXPECT_EQ(v, 3.0f);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, ACallbackThatCompletesOrRestartsItsOwnTweenIsSafe) {
    int completed = 0, updates = 0;
    TweenHandle self;
    self = ValueTween(10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // Completing from inside OnUpdate ends the tween without a further update, so the count
        // stays at 5.
        if (++updates == 5) self.Complete();
    }).OnComplete([&] { ++completed; });
    t.Step(10);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 5);

    int restarts = 0;
    value = 0;
    TweenHandle again;
    again = ValueTween(10, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        // The value passes 5 about halfway through the run. Two restarts and one full run take
        // about 1 s, so the 2 s below are enough.
        if (value > 5 && restarts < 2) {
            ++restarts;
            again.Restart();
        }
    });
    t.StepSeconds(2);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndEndsOnlyItsTween) {
    Log::ClearCaptured();
    TweenHandle bad = ValueTween(10, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    float other = 0;
    Tweens::To(*object, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f);
    // The throwing tween fails on its first update, and the other one must still be stepped to its
    // end.
    t.StepSeconds(0.5);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(other, 1.0f);
    bool logged = false;
    // Looks for an error line that carries the exception's own text, wherever it stands in the
    // log.
    for (const LogLine& line : Log::Captured()) logged = logged || (line.level == LogLevel::Error && line.text.find("boom") != std::string::npos);
    EXPECT_TRUE(logged);
}

TEST_F(TweenTest, ASetterThatDeactivatesItsOwnOwnerIsSafe) {
    // Hiding the object at the end of a fade is common; the setter is still running when its
    // tween dies with the owner.
    float seen = 0;
    int completed = 0;
    TweenHandle fade = Tweens::To(*object, [this] { return value; },
                                  [this, &seen](float v) {
                                      // Ends the tween that is calling this setter. The two writes
                                      // after it still use the captures, so these must survive
                                      // until the setter returns.
                                      if (v > 0.5f) object->SetActive(false);
                                      seen = v;
                                      value = v;
                                  },
                                  1.0f, 1.0f)
                           .SetEase(Ease::Linear)
                           .OnComplete([&] { ++completed; });
    t.StepSeconds(1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_GT(seen, 0.5f);
    // The first value above 0.5 comes at about 31/60 = 0.52. Anything from 0.6 up would mean that
    // the tween went on after its owner was hidden.
    EXPECT_LT(seen, 0.6f);
    EXPECT_EQ(completed, 0);
}
