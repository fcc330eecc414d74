#include "engine/core/Prefab.h"

#include <atomic>
#include <stdexcept>

#include "engine/core/PrefabInstance.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

static uint64_t NextPrefabId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

Prefab::Prefab(std::string name, Builder build, TransformKind kind)
    : _name(std::move(name)), _build(std::move(build)), _kind(kind), _id(NextPrefabId()) {}

GameObject* Prefab::Instantiate(GameObject* parent, Vector3 position, Quaternion rotation) const {
    if (!IsValid())
        throw std::logic_error("Prefab::Instantiate on an empty Prefab: make it with Prefab(name, builder, kind) before copying it");
    if (parent && parent->IsDestroyQueued())
        throw std::logic_error("Prefab::Instantiate('" + _name + "'): the parent '" + parent->Path() +
                               "' is being destroyed; pick a live parent");
    World& world = parent ? parent->GetWorld() : Runtime::Current().GetWorld();

    // An inactive holder keeps the copy out of the live hierarchy while the builder runs.
    GameObject* staging = world.CreateObject("PrefabStaging");
    staging->SetActive(false);
    GameObject* root = staging->CreateChild(_name, _kind);
    root->AddComponent<PrefabInstance>(_id);
    try {
        if (_build) _build(*root);
    } catch (...) {
        world.Destroy(staging);
        throw;
    }
    // The holder sits at the origin unrotated, so the root's local placement is its world one;
    // it keeps it when it moves under the parent and wakes already in place.
    root->GetTransform().SetLocalPosition(position);
    root->GetTransform().SetLocalRotation(rotation);
    root->SetParent(parent, true);
    world.Destroy(staging);
    return root;
}

uint64_t Prefab::SourceIdOf(const GameObject& object) {
    if (auto* instance = object.GetComponentInParent<PrefabInstance>()) return instance->PrefabId();
    return 0;
}

bool Prefab::IsSourceOf(const GameObject& object) const { return IsValid() && SourceIdOf(object) == _id; }

}  // namespace Engine
