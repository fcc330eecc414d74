#pragma once
// Routines: coroutines owned by a component and resumed by the frame loop.
//
//   Task<> Blink() {
//       co_await NextFrame();
//       co_await Seconds(0.5f);          // game time, stands still at time scale 0
//       co_await RealSeconds(0.5f);      // real time
//       co_await Until([&] { return _ready; });
//       Screen* s = co_await CreateScreenTask();   // a Task<Screen*>
//   }
//   _blink = StartRoutine(Blink());
//
// A routine stops when its component is destroyed or its object leaves the active hierarchy.
#include <cstdint>
#include <functional>

#include "engine/core/Task.h"

namespace Engine {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate };

// Versioned reference to a running routine; stale after it ends or is stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
};

// Versioned reference to a pending delayed call; stale once it ran or was cancelled.
struct DelayedCallHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
};

// What a delayed call waits for: game time (stands still at time scale 0), real time, or frames.
enum class DelayClock : uint8_t { GameTime, RealTime, Frames };

namespace Detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount;  // seconds for the time waits
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct PredicateAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
}  // namespace Detail

// Resumes in the routine step of the next frame.
inline Detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
// Resumes after LateUpdate of this frame (of the next frame when already at the end of a frame).
inline Detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }
// Game time (scaled); at least one frame.
inline Detail::WaitAwaiter Seconds(double seconds) { return {WaitKind::ScaledTime, seconds}; }
// Real time, unaffected by the time scale; at least one frame.
inline Detail::WaitAwaiter RealSeconds(double seconds) { return {WaitKind::RealTime, seconds}; }
// Checked at once, then once per frame in the routine step.
inline Detail::PredicateAwaiter Until(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace Engine
