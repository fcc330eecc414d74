#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace Engine {

class TweenManager;
struct TweenState;

// A weak, versioned reference to a tween or sequence. It goes stale when the tween dies
// (completed, killed, or killed with its owner); every call on a stale handle does nothing and
// every query answers false or 0. Setters chain and are meant to be called right after the
// tween is made: the start value is captured when the tween first runs, after its delay.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float delaySec);
    // count: number of plays, -1 = forever (not allowed for parts of a sequence).
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: real time, unaffected by the time scale. Ignored for parts of a sequence.
    TweenHandle& SetUpdate(bool unscaled);
    TweenHandle& SetTarget(const void* target);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative();
    // Plays from the given value to the current one; jumps to the given value at once.
    TweenHandle& From();
    // Callbacks. By the time OnComplete and OnKill run the tween is over and handles to it are
    // stale. A tween killed because its owner went away runs no callback at all.
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    // The completion as a call on `owner`, which it never reaches once the owner is destroyed
    // (the tween itself belongs to its game object, which may outlive the component).
    template <class Owner>
    TweenHandle& OnComplete(Owner& owner, void (Owner::*method)()) {
        const Handle<Owner> callee(&owner);
        return OnComplete([callee, method] {
            if (Owner* o = callee.Get()) (o->*method)();
        });
    }
    TweenHandle& OnKill(std::function<void()> callback);

    // complete: jump to the end value first and run OnComplete (an endless loop ends its loop).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start value and playing; start values captured earlier are kept.
    void Restart();
    void Complete() { Kill(true); }

    bool IsActive() const;
    bool IsPlaying() const;
    // Played time after the delay, over all loops; DurationSec is that total when finished
    // (infinity for an endless loop).
    float ElapsedSec() const;
    float DurationSec() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._managerSerial == b._managerSerial && a._index == b._index && a._generation == b._generation;
    }

protected:
    friend class TweenManager;
    TweenHandle(uint32_t managerSerial, uint32_t index, uint32_t generation)
        : _managerSerial(managerSerial), _index(index), _generation(generation) {}
    // Null when the handle is stale or its manager is gone.
    TweenManager* Manager() const;
    TweenState* State() const;

    uint32_t _managerSerial = 0;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace Engine
