#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine {

class Component;
class GameObject;
class Time;

struct RoutineState {
    uint32_t index = 0;
    uint32_t generation = 1;
    bool active = false;
    bool running = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    ObjectId owner;        // the component
    ObjectId ownerObject;  // its game object
    std::coroutine_handle<Task<void>::promise_type> root;
    std::coroutine_handle<> resumePoint;  // innermost suspended frame
    double wakeTime = 0;
    uint64_t wakeFrame = 0;
    std::function<bool()> predicate;
};


// Runs routines and delayed calls for the frame loop. Every entry has an owner; an entry whose
// owner is gone or inactive is dropped without running.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Task<void> routine);
    void Stop(RoutineHandle handle);
    bool IsRunning(RoutineHandle handle) const;
    void StopOwnedBy(ObjectId component);
    void StopOwnedByObject(const GameObject& object);
    void StopAll();

    // Runs `action` once, after `realSeconds` of unscaled time (so also while the time scale is
    // 0), on a later frame's routine step, unless the owner object is destroyed or deactivated.
    DelayedCallHandle DelayCall(const GameObject& owner, double realSeconds, std::function<void()> action);
    // The same for a call that belongs to a component, as its routines do: it is dropped without
    // running when the component is destroyed or its object leaves the active hierarchy (not when
    // the component is only disabled). `amount` is seconds of the clock, or a number of frames
    // (at least one). Component::After and its variants are the way in.
    DelayedCallHandle DelayCall(const Component& owner, DelayClock clock, double amount, std::function<void()> action);
    void Cancel(DelayedCallHandle handle);
    void CancelOwnedBy(ObjectId component);
    bool IsPending(DelayedCallHandle handle) const;

    // Frame steps.
    void ResumeDue();
    void ResumeEndOfFrame();

    size_t RunningCount() const { return _running; }
    size_t PendingDelayedCalls() const { return _pendingCalls; }

    // Used by the waits; public for the awaiters only.
    void RecordWait(RoutineState& state, WaitKind kind, double amount, std::coroutine_handle<> at);
    void RecordPredicate(RoutineState& state, std::function<bool()> predicate, std::coroutine_handle<> at);

private:
    struct DelayedCall {
        uint32_t generation = 1;
        bool active = false;
        ObjectId owner;      // the game object
        ObjectId component;  // null for a call owned by the object alone
        DelayClock clock = DelayClock::RealTime;
        double due = 0;
        uint64_t notBeforeFrame = 0;
        std::function<void()> action;
    };
    DelayedCallHandle AddCall(ObjectId owner, ObjectId component, DelayClock clock, double amount, std::function<void()> action);
    bool CallOwnerUsable(const DelayedCall& call) const;
    bool CallDue(const DelayedCall& call) const;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool OwnerUsable(const RoutineState& state) const;
    bool IsDue(const RoutineState& state) const;

    const Time& _time;
    std::deque<RoutineState> _routines;  // index 0 unused; deque keeps states in place while growing
    std::vector<uint32_t> _freeRoutines;
    std::deque<DelayedCall> _calls;
    std::vector<uint32_t> _freeCalls;
    size_t _running = 0;
    size_t _pendingCalls = 0;
    bool _inEndOfFrame = false;
};

}  // namespace Engine
