#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {

// Names one subscription of one event: `source` is the event (every event has its own serial)
// and `id` the subscription's version within it, never reused. A token kept after its
// subscription ended, or one of another event, unsubscribes nothing.
struct SubscriptionToken {
    uint64_t id = 0;
    uint32_t source = 0;
    bool IsNull() const { return id == 0; }
};

namespace Detail {
inline uint32_t NextEventSerial() {
    static uint32_t serial = 0;
    return ++serial;
}
}  // namespace Detail

// A multicast notification whose subscribers each have an owner (any object or component id).
// A subscriber whose owner has been destroyed is skipped and dropped, so an event never calls
// into a destroyed object. Subscribing or unsubscribing while the event runs is safe; subscribers
// added during a run are first called on the next run.
//
// Subscribe(owner, &Owner::Method) makes the owner the callee: the call can only ever reach the
// object that owns the subscription, and never after it is gone.
template <class... Args>
class Event {
public:
    SubscriptionToken Subscribe(ObjectId owner, std::function<void(Args...)> callback) {
        const SubscriptionToken token{++_nextId, _serial};
        _subscribers.push_back({token.id, owner, std::move(callback)});
        return token;
    }
    template <class Owner>
    SubscriptionToken Subscribe(Owner& owner, void (Owner::*method)(Args...)) {
        // The owner's id is checked before every call, so the pointer is alive whenever it is used.
        Owner* callee = &owner;
        return Subscribe(owner.Id(), [callee, method](Args... args) { (callee->*method)(args...); });
    }
    void Unsubscribe(SubscriptionToken token) {
        if (token.IsNull() || token.source != _serial) return;
        for (auto& s : _subscribers)
            if (s.id == token.id) s.removed = true;
        _dirty = true;
        Compact();
    }
    void UnsubscribeOwner(ObjectId owner) {
        for (auto& s : _subscribers)
            if (s.owner == owner) s.removed = true;
        _dirty = true;
        Compact();
    }
    void Invoke(Args... args) {
        ++_running;
        const size_t count = _subscribers.size();
        for (size_t i = 0; i < count; ++i) {
            if (_subscribers[i].removed) continue;
            if (!HandleTable::Resolve(_subscribers[i].owner)) {
                _subscribers[i].removed = true;
                _dirty = true;
                continue;
            }
            auto callback = _subscribers[i].callback;  // the list may grow while it runs
            callback(args...);
        }
        --_running;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& s : _subscribers)
            if (!s.removed) ++n;
        return n;
    }

private:
    struct Subscriber {
        uint64_t id;
        ObjectId owner;
        std::function<void(Args...)> callback;
        bool removed = false;
    };
    void Compact() {
        if (_running || !_dirty) return;
        std::erase_if(_subscribers, [](const Subscriber& s) { return s.removed; });
        _dirty = false;
    }
    std::vector<Subscriber> _subscribers;
    uint32_t _serial = Detail::NextEventSerial();
    uint64_t _nextId = 0;
    int _running = 0;
    bool _dirty = false;
};

}  // namespace Engine
