#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

namespace Engine {

// The setter of a tweened value, called on every step with the packed value. A callable of up
// to kInlineBytes (a transform handle, or a caller's std::function) is kept inside the tween's
// record, so a step reaches it without following a pointer and making it allocates nothing; a
// larger one lives on the heap. Either way the callable is destroyed exactly once: by Reset,
// by the setter's destructor, or when it is moved into another setter.
class TweenSetter {
public:
    static constexpr size_t kInlineBytes = 32;
    static constexpr size_t kInlineAlign = alignof(double);

    TweenSetter() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenSetter>>>
    explicit TweenSetter(F&& callable) {
        using Callable = std::decay_t<F>;
        static_assert(std::is_invocable_v<Callable&, const Vector4&>, "A tween setter takes the packed value (const Vector4&)");
        if constexpr (FitsInline<Callable>()) {
            new (_storage) Callable(std::forward<F>(callable));
            _ops = &kInlineOps<Callable>;
        } else {
            *reinterpret_cast<Callable**>(_storage) = new Callable(std::forward<F>(callable));
            _ops = &kHeapOps<Callable>;
        }
    }
    ~TweenSetter() { Reset(); }
    TweenSetter(TweenSetter&& other) noexcept { TakeFrom(other); }
    TweenSetter& operator=(TweenSetter&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TweenSetter(const TweenSetter&) = delete;
    TweenSetter& operator=(const TweenSetter&) = delete;

    explicit operator bool() const { return _ops != nullptr; }
    // Calling an empty setter is a programming error; the manager never makes a tween without one.
    void operator()(const Vector4& value) { _ops->invoke(_storage, value); }
    void Reset() noexcept {
        if (!_ops) return;
        const Ops* ops = _ops;
        _ops = nullptr;  // empty before the capture's destructor runs, whatever it does
        ops->destroy(_storage);
    }
    // Whether the callable sits in the record itself (for tests of both paths).
    bool IsInline() const { return _ops && _ops->isInline; }

private:
    struct Ops {
        void (*invoke)(void* storage, const Vector4& value);
        void (*relocate)(void* from, void* to) noexcept;  // move-constructs at `to`, destroys `from`
        void (*destroy)(void* storage) noexcept;
        bool isInline;
    };

    template <class Callable>
    static constexpr bool FitsInline() {
        return sizeof(Callable) <= kInlineBytes && alignof(Callable) <= kInlineAlign &&
               std::is_nothrow_move_constructible_v<Callable>;
    }

    template <class Callable>
    static constexpr Ops kInlineOps{
        [](void* s, const Vector4& v) { (*static_cast<Callable*>(s))(v); },
        [](void* from, void* to) noexcept {
            new (to) Callable(std::move(*static_cast<Callable*>(from)));
            static_cast<Callable*>(from)->~Callable();
        },
        [](void* s) noexcept { static_cast<Callable*>(s)->~Callable(); },
        true};

    template <class Callable>
    static constexpr Ops kHeapOps{
        [](void* s, const Vector4& v) { (**static_cast<Callable**>(s))(v); },
        [](void* from, void* to) noexcept { *static_cast<Callable**>(to) = *static_cast<Callable**>(from); },
        [](void* s) noexcept { delete *static_cast<Callable**>(s); },
        false};

    void TakeFrom(TweenSetter& other) noexcept {
        if (!other._ops) return;
        other._ops->relocate(other._storage, _storage);
        _ops = other._ops;
        other._ops = nullptr;
    }

    const Ops* _ops = nullptr;
    alignas(kInlineAlign) unsigned char _storage[kInlineBytes];
};

}  // namespace Engine
