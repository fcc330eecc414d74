/*
 * Resumes coroutines and delayed calls from two frame steps, keeping both in reusable slots
 * addressed by index and generation. Start runs a routine at once up to its first wait; the
 * awaiter then finds the current routine through a file-level pointer and records in its state
 * where and when to resume. ResumeDue and ResumeEndOfFrame later test the owner first and the wake
 * condition second, and go on from the recorded point. Ending an entry raises its generation and
 * returns the slot, so old handles stop matching.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

namespace Detail {
// Resume sets this around each run of a coroutine, because an awaiter receives just a coroutine
// handle and has no other way to find its routine.
static RoutineState* g_currentRoutine = nullptr;
RoutineState* CurrentRoutine() { return g_currentRoutine; }
void SetCurrentRoutine(RoutineState* state) { g_currentRoutine = state; }

static RoutineScheduler* g_scheduler = nullptr;

static RoutineState& RequireCurrent(const char* what) {
    if (!g_currentRoutine || !g_scheduler)
        throw std::logic_error(std::string("co_await ") + what +
                               " outside a routine: start the coroutine with Component::StartRoutine, or co_await it from one");
    return *g_currentRoutine;
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    g_scheduler->RecordWait(RequireCurrent("a wait"), kind, amount, h);
}

void PredicateAwaiter::await_suspend(std::coroutine_handle<> h) {
    g_scheduler->RecordPredicate(RequireCurrent("Until"), std::move(predicate), h);
}
}  // namespace Detail

RoutineScheduler::RoutineScheduler(const Time& time) : _time(time) {
    // Slot 0 is a placeholder in both lists, so a handle with index 0 can mean null and the loops
    // start at 1.
    _routines.emplace_back();
    _calls.emplace_back();
    Detail::g_scheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (Detail::g_scheduler == this) Detail::g_scheduler = nullptr;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Task<void> routine) {
    if (!routine.IsValid()) throw std::logic_error("StartRoutine: the Task is empty (already started or moved from)");
    if (!owner.Owner().ActiveInHierarchy()) {
        Log::Warning("Routine not started: its object '" + owner.Owner().Path() + "' is inactive");
        return {};
    }
    uint32_t index;
    if (!_freeRoutines.empty()) {
        index = _freeRoutines.back();
        _freeRoutines.pop_back();
    } else {
        index = static_cast<uint32_t>(_routines.size());
        _routines.emplace_back();
    }
    RoutineState& state = _routines[index];
    state.index = index;
    state.active = true;
    state.running = false;
    state.stopRequested = false;
    state.wait = WaitKind::None;
    state.owner = owner.Id();
    state.ownerObject = owner.Owner().Id();
    state.root = routine.Release();
    state.resumePoint = state.root;
    ++_running;
    // Taken before the first run, which may already end the routine and raise the generation; the
    // caller then gets a stale handle instead of one that matches the slot's next user.
    const RoutineHandle handle{index, state.generation};
    Resume(state);
    return handle;
}

// Runs the routine until it suspends or ends, then decides whether it is kept. The previous
// current routine is put back afterwards because a routine may start another one, whose first run
// nests inside this call.
void RoutineScheduler::Resume(RoutineState& state) {
    RoutineState* previous = Detail::CurrentRoutine();
    state.wait = WaitKind::None;
    state.running = true;
    Detail::SetCurrentRoutine(&state);
    state.resumePoint.resume();
    Detail::SetCurrentRoutine(previous);
    // Must be cleared before the calls to Finish below, which would otherwise just request a stop
    // again and leave the slot occupied.
    state.running = false;
    if (state.root.done()) {
        if (auto error = state.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine ended by an exception: ") + e.what());
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
            }
        }
        Finish(state);
    } else if (state.stopRequested) {
        Finish(state);
    } else if (state.wait == WaitKind::None) {
        // The wait was reset to None before resuming, so None here means no awaiter recorded a
        // wake condition and neither frame step would resume the routine.
        Log::Error("Routine suspended on something that is not an engine wait; it was stopped");
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (!state.active) return;
    // A routine that stops itself, directly or through its owner, is still executing, so its
    // destruction is put off until Resume regains control.
    if (state.running) {
        state.stopRequested = true;
        return;
    }
    state.active = false;
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    // The slot is emptied, its generation raised and its index freed before the coroutine frame is
    // destroyed, since destructors of the coroutine's locals may call back into the scheduler.
    auto root = state.root;
    state.root = {};
    state.resumePoint = {};
    ++state.generation;
    if (state.generation == 0) state.generation = 1;
    --_running;
    _freeRoutines.push_back(state.index);
    if (root) root.destroy();  // may destroy nested tasks; their waits live only in this state
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (handle.IsNull() || handle.index >= _routines.size()) return;
    RoutineState& state = _routines[handle.index];
    if (!state.active || state.generation != handle.generation) return;
    Finish(state);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (handle.IsNull() || handle.index >= _routines.size()) return false;
    const RoutineState& state = _routines[handle.index];
    return state.active && !state.stopRequested && state.generation == handle.generation;
}

void RoutineScheduler::StopOwnedBy(ObjectId component) {
    for (uint32_t i = 1; i < _routines.size(); ++i)
        if (_routines[i].active && _routines[i].owner == component) Finish(_routines[i]);
}

void RoutineScheduler::StopOwnedByObject(const GameObject& object) {
    const ObjectId id = object.Id();
    // The counters spare the scans when nothing runs or waits, which helps because the Runtime's
    // deactivation hook calls this per object.
    if (_running)
        for (uint32_t i = 1; i < _routines.size(); ++i)
            if (_routines[i].active && _routines[i].ownerObject == id) Finish(_routines[i]);
    if (_pendingCalls)
        for (uint32_t i = 1; i < _calls.size(); ++i)
            if (_calls[i].active && _calls[i].owner == id) Cancel({i, _calls[i].generation});
}

void RoutineScheduler::StopAll() {
    for (uint32_t i = 1; i < _routines.size(); ++i)
        if (_routines[i].active) {
            _routines[i].running = false;
            Finish(_routines[i]);
        }
    for (uint32_t i = 1; i < _calls.size(); ++i)
        if (_calls[i].active) Cancel({i, _calls[i].generation});
}

void RoutineScheduler::RecordWait(RoutineState& state, WaitKind kind, double amount, std::coroutine_handle<> at) {
    // The handle may belong to a nested task, so resuming goes straight to the innermost suspended
    // coroutine rather than to the root.
    state.resumePoint = at;
    state.wait = kind;
    const uint64_t frame = _time.FrameCount();
    switch (kind) {
        // A wait made in Update of frame 10 wakes at the end of frame 10; one made during the
        // end-of-frame pass itself wakes in frame 11, so a loop of such waits runs once per frame.
        case WaitKind::EndOfFrame: state.wakeFrame = _inEndOfFrame ? frame + 1 : frame; break;
        // The frame bound makes even Seconds(0) wait for the next frame.
        case WaitKind::ScaledTime: state.wakeTime = _time.TimeSinceStart() + amount; state.wakeFrame = frame + 1; break;
        case WaitKind::RealTime: state.wakeTime = _time.UnscaledTime() + amount; state.wakeFrame = frame + 1; break;
        default: state.wakeFrame = frame + 1; break;
    }
}

void RoutineScheduler::RecordPredicate(RoutineState& state, std::function<bool()> predicate, std::coroutine_handle<> at) {
    state.resumePoint = at;
    state.wait = WaitKind::Predicate;
    state.predicate = std::move(predicate);
    // await_ready has already tested the predicate in this frame, so the next test is left to the
    // next one.
    state.wakeFrame = _time.FrameCount() + 1;
}

bool RoutineScheduler::OwnerUsable(const RoutineState& state) const {
    // The owner is stored as an id and resolved on each check; a null result means it is gone, and
    // the routine is dropped.
    auto* component = static_cast<Component*>(HandleTable::Resolve(state.owner));
    return component && component->Owner().ActiveInHierarchy();
}

bool RoutineScheduler::IsDue(const RoutineState& state) const {
    if (state.wakeFrame > _time.FrameCount()) return false;
    switch (state.wait) {
        case WaitKind::NextFrame: return true;
        // The tolerance keeps rounding in the double arithmetic from pushing a wait one frame
        // later than asked.
        case WaitKind::ScaledTime: return _time.TimeSinceStart() + 1e-9 >= state.wakeTime;
        case WaitKind::RealTime: return _time.UnscaledTime() + 1e-9 >= state.wakeTime;
        case WaitKind::Predicate: return state.predicate && state.predicate();
        default: return false;
    }
}

void RoutineScheduler::ResumeDue() {
    if (_running) {
        // Counted once up front, so slots appended while routines run are left for a later frame.
        // A freed slot reused during the pass may still be visited, but its wake frame lies ahead,
        // so it isn't due.
        const size_t count = _routines.size();
        for (uint32_t i = 1; i < count; ++i) {
            RoutineState& state = _routines[i];
            if (!state.active || state.running || state.wait == WaitKind::EndOfFrame || state.wait == WaitKind::None) continue;
            if (!OwnerUsable(state)) {
                Finish(state);
                continue;
            }
            if (IsDue(state)) Resume(state);
        }
    }
    if (_pendingCalls) {
        const size_t count = _calls.size();
        for (uint32_t i = 1; i < count; ++i) {
            DelayedCall& call = _calls[i];
            if (!call.active) continue;
            if (!CallOwnerUsable(call)) {
                Cancel({i, call.generation});
                continue;
            }
            if (!CallDue(call)) continue;
            // The action is moved out and its slot released before it runs, so it may schedule a
            // new call into the same slot, and cancelling its own handle does nothing.
            std::function<void()> action = std::move(call.action);
            Cancel({i, call.generation});
            if (action) action();
        }
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    if (!_running) return;
    _inEndOfFrame = true;
    const size_t count = _routines.size();
    for (uint32_t i = 1; i < count; ++i) {
        RoutineState& state = _routines[i];
        if (!state.active || state.running || state.wait != WaitKind::EndOfFrame) continue;
        if (!OwnerUsable(state)) {
            Finish(state);
            continue;
        }
        if (state.wakeFrame <= _time.FrameCount()) Resume(state);
    }
    _inEndOfFrame = false;
}

DelayedCallHandle RoutineScheduler::DelayCall(const GameObject& owner, double realSeconds, std::function<void()> action) {
    return AddCall(owner.Id(), {}, DelayClock::RealTime, realSeconds, std::move(action));
}

DelayedCallHandle RoutineScheduler::DelayCall(const Component& owner, DelayClock clock, double amount, std::function<void()> action) {
    if (!action) throw std::logic_error("DelayCall: give it an action to run");
    return AddCall(owner.Owner().Id(), owner.Id(), clock, amount, std::move(action));
}

DelayedCallHandle RoutineScheduler::AddCall(ObjectId owner, ObjectId component, DelayClock clock, double amount, std::function<void()> action) {
    uint32_t index;
    if (!_freeCalls.empty()) {
        index = _freeCalls.back();
        _freeCalls.pop_back();
    } else {
        index = static_cast<uint32_t>(_calls.size());
        _calls.emplace_back();
    }
    DelayedCall& call = _calls[index];
    call.active = true;
    call.owner = owner;
    call.component = component;
    call.clock = clock;
    const uint64_t frame = _time.FrameCount();
    switch (clock) {
        case DelayClock::GameTime: call.due = _time.TimeSinceStart() + amount; break;
        case DelayClock::RealTime: call.due = _time.UnscaledTime() + amount; break;
        case DelayClock::Frames: call.due = 0; break;
    }
    // An amount of 3 frames set in frame 10 runs in frame 13, and 2.7 is cut to 2. Amounts up to
    // 1, and both time clocks, give one frame, so no call runs in the frame that scheduled it.
    const uint64_t frames = clock == DelayClock::Frames && amount > 1 ? static_cast<uint64_t>(amount) : 1;
    call.notBeforeFrame = frame + frames;
    call.action = std::move(action);
    ++_pendingCalls;
    return {index, call.generation};
}

bool RoutineScheduler::CallOwnerUsable(const DelayedCall& call) const {
    if (!call.component.IsNull()) {
        auto* component = static_cast<Component*>(HandleTable::Resolve(call.component));
        return component && component->Owner().ActiveInHierarchy();
    }
    auto* owner = static_cast<GameObject*>(HandleTable::Resolve(call.owner));
    return owner && owner->ActiveInHierarchy();
}

bool RoutineScheduler::CallDue(const DelayedCall& call) const {
    if (call.notBeforeFrame > _time.FrameCount()) return false;
    switch (call.clock) {
        case DelayClock::GameTime: return _time.TimeSinceStart() + 1e-9 >= call.due;
        case DelayClock::RealTime: return _time.UnscaledTime() + 1e-9 >= call.due;
        case DelayClock::Frames: return true;
    }
    return false;
}

void RoutineScheduler::CancelOwnedBy(ObjectId component) {
    if (!_pendingCalls) return;
    for (uint32_t i = 1; i < _calls.size(); ++i)
        if (_calls[i].active && _calls[i].component == component) Cancel({i, _calls[i].generation});
}

void RoutineScheduler::Cancel(DelayedCallHandle handle) {
    if (handle.IsNull() || handle.index >= _calls.size()) return;
    DelayedCall& call = _calls[handle.index];
    if (!call.active || call.generation != handle.generation) return;
    call.active = false;
    call.action = nullptr;
    // Raising the generation makes every copy of the handle stale; 0 is skipped on wrap-around
    // because default handles carry it.
    ++call.generation;
    if (call.generation == 0) call.generation = 1;
    --_pendingCalls;
    _freeCalls.push_back(handle.index);
}

bool RoutineScheduler::IsPending(DelayedCallHandle handle) const {
    if (handle.IsNull() || handle.index >= _calls.size()) return false;
    const DelayedCall& call = _calls[handle.index];
    return call.active && call.generation == handle.generation;
}

}  // namespace Engine
