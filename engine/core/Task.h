#pragma once
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Coroutine.h"

namespace Engine {

class RoutineScheduler;
struct RoutineState;

namespace Detail {
// The root routine whose frames are being resumed right now; waits record themselves on it.
RoutineState* CurrentRoutine();
void SetCurrentRoutine(RoutineState* state);

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;  // the awaiting frame, or null for a root routine
    std::exception_ptr error;
    bool startingInline = false;           // inside the awaiter's first resume of this task

    std::suspend_always initial_suspend() noexcept { return {}; }
    // Hands control back to the awaiting frame without symmetric transfer: WebAssembly without
    // the tail-call feature cannot express it, and nesting here is shallow. A task that finishes
    // while its awaiter is still starting it simply returns; one that finishes later (after an
    // engine wait) resumes its awaiter from here.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& promise = h.promise();
            if (!promise.startingInline && promise.continuation) promise.continuation.resume();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

// Starts `task` from the frame that awaits it; true when the awaiter must stay suspended.
template <class P>
bool StartAwaited(std::coroutine_handle<P> task, std::coroutine_handle<> awaiting) {
    auto& promise = task.promise();
    promise.continuation = awaiting;
    promise.startingInline = true;
    task.resume();
    if (task.done()) return false;
    promise.startingInline = false;
    return true;
}
}  // namespace Detail

// A lazily started coroutine that yields a T. Inside a routine, `co_await task` runs it and
// gives its result; the awaiting routine's owner owns the task's waits too. A Task handed to
// Component::StartRoutine (T = void) becomes a root routine. Owning: destroying the Task
// destroys its frame.
template <class T = void>
class Task {
public:
    struct promise_type : Detail::TaskPromiseBase {
        std::optional<T> value;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return _handle && _handle.done(); }

    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(std::coroutine_handle<> awaiting) { return Detail::StartAwaited(_handle, awaiting); }
    T await_resume() {
        if (!_handle) throw std::logic_error("co_await on an empty Task");
        auto& p = _handle.promise();
        if (p.error) std::rethrow_exception(p.error);
        if (!p.value) throw std::logic_error("Task finished without a value");
        return std::move(*p.value);
    }

    std::coroutine_handle<> Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

template <>
class Task<void> {
public:
    struct promise_type : Detail::TaskPromiseBase {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        void return_void() {}
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return _handle && _handle.done(); }

    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(std::coroutine_handle<> awaiting) { return Detail::StartAwaited(_handle, awaiting); }
    void await_resume() {
        if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
    }

    // For the scheduler: the frame and its error slot.
    std::coroutine_handle<promise_type> Handle() const { return _handle; }
    std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    std::coroutine_handle<promise_type> _handle;
};

}  // namespace Engine
