#pragma once
#include <atomic>
#include <cstdint>

namespace Engine {

// A number no other mesh or texture of the run has ever had, so GPU caches keyed by it never
// mistake a new resource for a freed one at the same address. Copies and moves get a fresh
// number: a copy is a different resource.
class ResourceId {
public:
    ResourceId() : _value(Next()) {}
    ResourceId(const ResourceId&) : _value(Next()) {}
    ResourceId& operator=(const ResourceId&) {
        _value = Next();
        return *this;
    }
    uint64_t Value() const { return _value; }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint64_t _value;
};

}  // namespace Engine
