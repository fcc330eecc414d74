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

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};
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
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _handle.promise().continuation = awaiting;
        return _handle;
    }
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
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _handle.promise().continuation = awaiting;
        return _handle;
    }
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
