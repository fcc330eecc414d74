/*
 * Runs a table of cases: the fixture arms one kind of deferred call on a component, lets one thing
 * happen to it, steps past the due time and counts the arrivals. The component comes from a
 * registered scene so that a reload can replace it, and the count lives in the fixture because the
 * component may be gone when it is read. Arming has to come first, since what happens next can
 * leave the fixture's component pointer dangling. Further tests cover undisturbed timing, time
 * scale 0, cancelled handles and subscription tokens.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestRuntime.h"

// Everything that calls a component later (its routines, its delayed calls, a tween's completion
// bound to it, an event it subscribed to) against everything that can happen to it meanwhile.
// Each cell says whether the call still reaches the component; the rules are in docs/engine.md.

namespace {

using namespace Engine;

// The first five fall due by themselves, after a time or a number of frames; an event subscriber
// is called only when the test invokes the event.
enum class Later { Routine, After, AfterRealSeconds, AfterFrames, TweenCompletion, EventSubscriber };
enum class Meanwhile { ComponentDestroyedAlone, ComponentDisabled, ObjectDeactivated, ObjectDestroyed, SceneReload };

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// missing name. The final return is reached only for a value outside the enum.
const char* Name(Later later) {
    switch (later) {
        case Later::Routine: return "routine";
        case Later::After: return "delayed call (game time)";
        case Later::AfterRealSeconds: return "delayed call (real time)";
        case Later::AfterFrames: return "delayed call (frames)";
        case Later::TweenCompletion: return "tween completion";
        case Later::EventSubscriber: return "event subscriber";
    }
    return "?";
}

const char* Name(Meanwhile meanwhile) {
    switch (meanwhile) {
        case Meanwhile::ComponentDestroyedAlone: return "component destroyed alone";
        case Meanwhile::ComponentDisabled: return "component disabled";
        case Meanwhile::ObjectDeactivated: return "object deactivated";
        case Meanwhile::ObjectDestroyed: return "object destroyed";
        case Meanwhile::SceneReload: return "scene reload";
    }
    return "?";
}

struct Cell {
    Later later;
    Meanwhile meanwhile;
    bool reaches;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print a parameter,
// for example "routine x scene reload: dropped", instead of its raw bytes.
void PrintTo(const Cell& c, std::ostream* os) { *os << Name(c.later) << " x " << Name(c.meanwhile) << (c.reaches ? ": reaches" : ": dropped"); }

constexpr double DelaySec = 0.1;
// At 60 frames per second six frames last 0.1 s, the same as DelaySec, so one waiting time suits
// both.
constexpr int DelayFrames = 6;

// Counts the calls that reach it in a counter that outlives it.
struct Callee : Component {
    // Must be set before anything can call Reach, which does not check it. After a scene reload
    // the new component keeps a null pointer here, which is harmless only because nothing is armed
    // on it.
    int* reached = nullptr;
    void Reach() { ++*reached; }
    // Reach runs only if the routine is resumed after the wait; a routine stopped meanwhile ends
    // at the co_await and counts nothing.
    Task<> WaitThenReach() {
        co_await Seconds(DelaySec);
        Reach();
    }
};

// The TEST_F tests below share this fixture but carry no parameter, so GetParam may be called only
// from the TEST_P test.
class OwnershipTable : public ::testing::TestWithParam<Cell> {
protected:
    OwnershipTable() {
        t.Rt().Scenes().Register("cell", [](World& world) { world.CreateObject("owner")->AddComponent<Callee>(); });
        t.Rt().Scenes().LoadScene("cell");
        t.Step();
        // Looked up only after the step, once the scene has been built and the component exists.
        callee = t.World().FindObjectOfType<Callee>();
        callee->reached = &reached;
    }

    void Arm(Later later) {
        switch (later) {
            case Later::Routine: callee->StartRoutine(callee->WaitThenReach()); break;
            // The lambda holds the fixture, not the component, so it cannot tell by itself that
            // the component is gone. Dropping the call rests on its having been made through the
            // component, which makes the component its owner.
            case Later::After: callee->After(DelaySec, [this] { callee->Reach(); }); break;
            case Later::AfterRealSeconds: callee->AfterRealSeconds(DelaySec, [this] { callee->Reach(); }); break;
            case Later::AfterFrames: callee->AfterFrames(DelayFrames, [this] { callee->Reach(); }); break;
            case Later::TweenCompletion:
                // Two owners meet here: the tween belongs to the object, its completion to the
                // component. With the component destroyed alone the object lives on, and the
                // completion must still be dropped.
                Tweens::DoValue(callee->Owner(), 0.0f, 1.0f, static_cast<float>(DelaySec), [](float) {}).OnComplete(*callee, &Callee::Reach);
                break;
            // Passing the component along with the method ties the subscription to it, so invoking
            // the event after its destruction calls nothing.
            case Later::EventSubscriber: notice.Subscribe(*callee, &Callee::Reach); break;
        }
    }

    void Happen(Meanwhile meanwhile) {
        GameObject& object = callee->Owner();
        switch (meanwhile) {
            // Removes just the component and leaves its object in place, whereas the
            // ObjectDestroyed case takes both.
            case Meanwhile::ComponentDestroyedAlone: t.World().Destroy(callee); break;
            case Meanwhile::ComponentDisabled: callee->SetEnabled(false); break;
            case Meanwhile::ObjectDeactivated: object.SetActive(false); break;
            case Meanwhile::ObjectDestroyed: t.World().Destroy(&object); break;
            case Meanwhile::SceneReload: t.Rt().Scenes().LoadScene("cell"); break;
        }
    }

    Tests::TestRuntime t;
    Callee* callee = nullptr;
    int reached = 0;
    Event<> notice;
};

TEST_P(OwnershipTable, TheCallReachesTheComponentOnlyWhileItsOwnerCanTakeIt) {
    const Cell cell = GetParam();
    Arm(cell.later);
    Happen(cell.meanwhile);
    // Twice the delay, 0.2 s, takes every timed call past its due moment.
    t.StepSeconds(2 * DelaySec);
    notice.Invoke();  // the event's moment
    // A second wait gives a late or repeated call the chance to show; the count must be exactly 1
    // or 0 after it.
    t.StepSeconds(2 * DelaySec);
    EXPECT_EQ(reached, cell.reaches ? 1 : 0);
}

// Routines, delayed calls and tween completions share one rule: they stop with their owner's
// destruction and when their object leaves the active hierarchy, not when the component is only
// disabled. An event subscriber hears the event for as long as its owner exists, active or not.
INSTANTIATE_TEST_SUITE_P(
    Cells, OwnershipTable,
    ::testing::Values(Cell{Later::Routine, Meanwhile::ComponentDestroyedAlone, false}, Cell{Later::Routine, Meanwhile::ComponentDisabled, true},
                      Cell{Later::Routine, Meanwhile::ObjectDeactivated, false}, Cell{Later::Routine, Meanwhile::ObjectDestroyed, false},
                      Cell{Later::Routine, Meanwhile::SceneReload, false},
                      Cell{Later::After, Meanwhile::ComponentDestroyedAlone, false}, Cell{Later::After, Meanwhile::ComponentDisabled, true},
                      Cell{Later::After, Meanwhile::ObjectDeactivated, false}, Cell{Later::After, Meanwhile::ObjectDestroyed, false},
                      Cell{Later::After, Meanwhile::SceneReload, false},
                      Cell{Later::AfterRealSeconds, Meanwhile::ComponentDestroyedAlone, false},
                      Cell{Later::AfterRealSeconds, Meanwhile::ComponentDisabled, true},
                      Cell{Later::AfterRealSeconds, Meanwhile::ObjectDeactivated, false},
                      Cell{Later::AfterRealSeconds, Meanwhile::ObjectDestroyed, false},
                      Cell{Later::AfterRealSeconds, Meanwhile::SceneReload, false},
                      Cell{Later::AfterFrames, Meanwhile::ComponentDestroyedAlone, false},
                      Cell{Later::AfterFrames, Meanwhile::ComponentDisabled, true},
                      Cell{Later::AfterFrames, Meanwhile::ObjectDeactivated, false},
                      Cell{Later::AfterFrames, Meanwhile::ObjectDestroyed, false}, Cell{Later::AfterFrames, Meanwhile::SceneReload, false},
                      Cell{Later::TweenCompletion, Meanwhile::ComponentDestroyedAlone, false},
                      Cell{Later::TweenCompletion, Meanwhile::ComponentDisabled, true},
                      Cell{Later::TweenCompletion, Meanwhile::ObjectDeactivated, false},
                      Cell{Later::TweenCompletion, Meanwhile::ObjectDestroyed, false},
                      Cell{Later::TweenCompletion, Meanwhile::SceneReload, false},
                      Cell{Later::EventSubscriber, Meanwhile::ComponentDestroyedAlone, false},
                      Cell{Later::EventSubscriber, Meanwhile::ComponentDisabled, true},
                      Cell{Later::EventSubscriber, Meanwhile::ObjectDeactivated, true},
                      Cell{Later::EventSubscriber, Meanwhile::ObjectDestroyed, false},
                      Cell{Later::EventSubscriber, Meanwhile::SceneReload, false}));

// With nothing happening, every kind of call arrives once, when it is due.
TEST_F(OwnershipTable, UndisturbedEveryCallArrivesOnceAndNotEarly) {
    // The event subscriber is left out because it has no due time of its own.
    for (Later later : {Later::Routine, Later::After, Later::AfterRealSeconds, Later::AfterFrames, Later::TweenCompletion}) {
        // All passes share one fixture and one component, so the count starts over for each.
        reached = 0;
        Arm(later);
        // Two frames fall short of the six-frame delay and of 0.1 s, so a call that has arrived by
        // now came early.
        t.Step(2);
        EXPECT_EQ(reached, 0) << Name(later);
        t.StepSeconds(2 * DelaySec);
        EXPECT_EQ(reached, 1) << Name(later);
    }
}

// Game time stands still at time scale 0; real time and frames do not.
TEST_F(OwnershipTable, OnlyTheGameTimeCallWaitsForAPausedGame) {
    int game = 0, real = 0, frames = 0;
    t.Rt().GetTime().SetTimeScale(0.0f);
    callee->After(DelaySec, [&] { ++game; });
    callee->AfterRealSeconds(DelaySec, [&] { ++real; });
    callee->AfterFrames(DelayFrames, [&] { ++frames; });
    // Long enough for the real-time and frame calls, while the game-time call has gained nothing
    // towards its 0.1 s.
    t.StepSeconds(3 * DelaySec);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(frames, 1);
    t.Rt().GetTime().SetTimeScale(1.0f);
    // With the scale back at 1 the waiting call gets its 0.1 s of game time and runs: the pause
    // held it back without dropping it.
    t.StepSeconds(2 * DelaySec);
    EXPECT_EQ(game, 1);
}

TEST_F(OwnershipTable, ACancelledCallNeverRunsAndItsHandleCancelsNothingLater) {
    int first = 0, second = 0;
    DelayedCallHandle handle = callee->After(DelaySec, [&] { ++first; });
    // A copy is needed because cancelling sets the handle it is given to null; the copy goes on
    // naming the cancelled call.
    DelayedCallHandle stale = handle;
    callee->CancelDelayedCall(handle);
    EXPECT_TRUE(handle.IsNull());
    callee->After(DelaySec, [&] { ++second; });  // may take the cancelled call's slot
    // If a handle were matched by slot alone, this could cancel the second call and leave its
    // count at 0.
    callee->CancelDelayedCall(stale);
    t.StepSeconds(2 * DelaySec);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// A token names one subscription of one event: a stale token, or one of another event with the
// same count of subscriptions, unsubscribes nothing.
TEST(EventTokens, AStaleTokenOrAnotherEventsTokenUnsubscribesNothing) {
    Tests::TestRuntime t;
    auto& callee = t.World().CreateObject("owner")->AddComponent<Callee>();
    int reached = 0;
    callee.reached = &reached;
    Event<> first, second;
    const SubscriptionToken old = first.Subscribe(callee, &Callee::Reach);
    first.Unsubscribe(old);
    // This subscription has to survive both Unsubscribe calls below, so that the one Invoke brings
    // the count to 1.
    first.Subscribe(callee, &Callee::Reach);
    const SubscriptionToken inSecond = second.Subscribe(callee, &Callee::Reach);
    first.Unsubscribe(old);
    first.Unsubscribe(inSecond);
    first.Invoke();
    EXPECT_EQ(reached, 1);
    // On its own event the same token does work: the count stays at 1 after the Invoke. The first
    // event ignored it for belonging elsewhere, not for being invalid.
    second.Unsubscribe(inSecond);
    second.Invoke();
    EXPECT_EQ(reached, 1);
}

}  // namespace
