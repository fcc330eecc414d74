#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;

// A versioned slot number. Every engine object (game objects, components) takes one for its
// lifetime; the generation moves on when the object dies, so a stale id resolves to nothing.
struct ObjectId {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    bool IsNull() const { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// The table behind every weak handle. Slots are reused with a bumped generation.
class HandleTable {
public:
    static ObjectId Allocate(void* object);
    static void Release(ObjectId id);
    static void* Resolve(ObjectId id);
    static size_t LiveCount();

private:
    struct Slot {
        void* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// A weak, versioned reference: Get() is null once the object has been destroyed. Use it for
// anything that outlives a call: listener lists, callbacks, tweens, routines, delayed calls.
template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(ObjectId id) : _id(id) {}
    Handle(T* object) : _id(object ? object->Id() : ObjectId{}) {}

    // Components register their Component base; other objects register themselves.
    T* Get() const {
        void* p = HandleTable::Resolve(_id);
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(p));
        else return static_cast<T*>(p);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }
    friend bool operator==(const Handle& a, const Handle& b) { return a._id == b._id; }

private:
    ObjectId _id;
};

}  // namespace Engine
