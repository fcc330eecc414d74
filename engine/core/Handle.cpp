/*
 * Hands out versioned slot numbers so that a stale id can be told from a live one. Allocate reuses
 * the most recently freed slot before growing the table, and Release moves the generation on so
 * older ids stop resolving.
 */
#include "engine/core/Handle.h"

namespace Engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty so a default id never resolves
    return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

ObjectId HandleTable::Allocate(void* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(ObjectId id) {
    auto& slots = Slots();
    // A second release of the same id fails the generation check, which keeps a slot from entering
    // the free list twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // Slot 5 at generation 1 moves to 2, so {5, 1} no longer resolves.
    ++slots[id.index].generation;
    if (slots[id.index].generation == 0) slots[id.index].generation = 1;
    FreeList().push_back(id.index);
}

void* HandleTable::Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace Engine
