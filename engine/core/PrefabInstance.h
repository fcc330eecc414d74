#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Engine {

// Marks the root of a copy made by Prefab::Instantiate with the id of its template.
class PrefabInstance : public Component {
public:
    explicit PrefabInstance(uint64_t prefabId) : _prefabId(prefabId) {}
    uint64_t PrefabId() const { return _prefabId; }
    bool TakesUpdates() const override { return false; }

private:
    uint64_t _prefabId;
};

}  // namespace Engine
