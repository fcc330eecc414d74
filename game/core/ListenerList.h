#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Utilities {

// The listener registration pattern shared by the managers: Add appends unless the same listener
// is registered already, Remove drops it (absent: nothing happens), Notify calls every listener
// in registration order. Listeners are not owned. A listener that is also a Component is tracked
// by its versioned id, so one destroyed without unregistering is skipped and dropped instead of
// being called. Adding or removing during Notify is safe: removed listeners are not called again,
// added ones are first called on the next Notify.
template <class TListener>
class ListenerList {
public:
    // True when the listener was added.
    bool Add(TListener* listener) {
        if (!listener || Contains(listener)) return false;
        Engine::ObjectId owner;
        if (auto* component = dynamic_cast<Engine::Component*>(listener)) owner = component->Id();
        _entries.push_back({listener, owner});
        return true;
    }
    // True when the listener was registered.
    bool Remove(TListener* listener) {
        for (auto& entry : _entries)
            if (entry.listener == listener) {
                entry.listener = nullptr;
                _holes = true;
                Compact();
                return true;
            }
        return false;
    }
    bool Contains(const TListener* listener) const {
        for (const auto& entry : _entries)
            if (entry.listener == listener && IsLive(entry)) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& entry : _entries)
            if (entry.listener && IsLive(entry)) ++n;
        return n;
    }

    template <class Call>
    void Notify(Call&& call) {
        ++_notifying;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            TListener* listener = _entries[i].listener;
            if (!listener) continue;
            if (!IsLive(_entries[i])) {
                _entries[i].listener = nullptr;
                _holes = true;
                continue;
            }
            call(*listener);
        }
        --_notifying;
        Compact();
    }

private:
    struct Entry {
        TListener* listener;
        Engine::ObjectId owner;  // null for listeners that are not components
    };
    static bool IsLive(const Entry& entry) { return entry.owner.IsNull() || Engine::HandleTable::Resolve(entry.owner) != nullptr; }
    void Compact() {
        if (_notifying || !_holes) return;
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.listener == nullptr; }), _entries.end());
        _holes = false;
    }

    std::vector<Entry> _entries;
    int _notifying = 0;
    bool _holes = false;
};

}  // namespace Utilities
