/*
 * Lends out copies of templates and takes them back for reuse, tracking each pooled copy in one
 * list with a used flag. A request takes a free copy of the same template, else makes one, or,
 * when making is disabled, takes a random free copy of the same pool type. The copies' hooks may
 * call the pool again and move list entries, so code after a hook uses handles or searches anew.
 * Entries whose copy was destroyed elsewhere stay listed until the next request drops them.
 */
#include "game/services/PoolManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Common::BaseLogic::Managers::PoolSystem {

void PoolManager::Init() {
    if (isInit) return;
    isInit = true;
    // The scene's pool types are dropped, so nothing is made in advance and
    // AddObjectToPoolByType finds no type to add to.
    poolTypes.clear();
}

// Takes all the copies before returning any: if each went back at once, the next request would
// reuse it and a count of 5 would make only one. Free copies that already exist count towards the
// number, so with two free, a count of 5 makes three more.
void PoolManager::Pregenerate(const PoolTypeObjects& typeObjects, const std::vector<Engine::Prefab>& templates) {
    const bool disabled = disabledRealInstantiate;
    // Lifted while the copies are made, since otherwise the pool would only reuse what it has; the
    // previous value is put back at the end.
    disabledRealInstantiate = false;
    std::vector<Engine::Handle<Engine::GameObject>> made;
    for (const Engine::Prefab& templateObject : templates)
        for (int32_t i = 0; i < typeObjects.countPregenerateByTemplate; ++i)
            made.emplace_back(InstantiateFromPool(templateObject, Engine::Vector3(0.0f), Engine::Quaternion(1, 0, 0, 0), typeObjects.poolType));
    // Only the copies made here go back: copies already handed out stay with their users.
    for (auto& copy : made)
        if (Engine::GameObject* object = copy.Get()) DestroyFromPool(object);
    disabledRealInstantiate = disabled;
}

void PoolManager::DropDeadEntries() {
    poolObjects.erase(std::remove_if(poolObjects.begin(), poolObjects.end(), [](const WaitPoolObject& e) { return !e.IsAlive(); }),
                      poolObjects.end());
}

Engine::GameObject* PoolManager::InstantiateFromPool(const Engine::Prefab& templateObject, Engine::Vector3 position,
                                                     Engine::Quaternion rotation, PoolType poolType) {
    Init();
    // Must come before any index is taken, both because erasing shifts the entries and because a
    // free entry with a dead copy could otherwise be chosen.
    DropDeadEntries();
    // An index equal to the list's size means that no free copy was found.
    size_t chosen = poolObjects.size();
    for (size_t i = 0; i < poolObjects.size(); ++i)
        if (!poolObjects[i].isUsed && poolObjects[i].templateObject == templateObject) {
            chosen = i;
            break;
        }
    if (chosen == poolObjects.size()) {
        if (disabledRealInstantiate) {
            int32_t count = 0;
            // Collects the list positions of free copies of this type, whatever their template,
            // stopping when the fixed buffer is full. If positions 2, 5 and 9 qualify, count is 3
            // and the draw picks one of those three.
            for (size_t i = 0; i < poolObjects.size() && count < static_cast<int32_t>(MaxRandomCandidates); ++i)
                if (!poolObjects[i].isUsed && poolObjects[i].poolType == poolType) processIndicies[static_cast<size_t>(count++)] = static_cast<int32_t>(i);
            if (count == 0) return nullptr;
            chosen = static_cast<size_t>(processIndicies[static_cast<size_t>(Engine::Runtime::Current().Rng().Range(0, count))]);
        } else {
            Engine::GameObject* copy = templateObject.Instantiate(&Owner(), position, rotation);
            auto* pooled = copy->GetComponent<IPoolObject>();
            if (!pooled) {
                // Not poolable: a plain copy that belongs to the scene, not to the pool.
                copy->SetParent(nullptr, true);
                return copy;
            }
            pooled->SetIsPooledObject(true);
            WaitPoolObject entry;
            entry.templateObject = templateObject;
            entry.lifeObject = Engine::Handle<Engine::GameObject>(copy);
            // IPoolObject is not itself a Component, so the pointer is cast across to one for the
            // handle, and cast back whenever a hook is called.
            entry.poolObject = Engine::Handle<Engine::Component>(dynamic_cast<Engine::Component*>(pooled));
            entry.isUsed = true;
            entry.poolType = poolType;
            poolObjects.push_back(std::move(entry));
            chosen = poolObjects.size() - 1;
        }
    }
    // Hooks below may call the pool again (and grow the list): work from the handles.
    poolObjects[chosen].isUsed = true;
    Engine::GameObject* copy = poolObjects[chosen].lifeObject.Get();
    Engine::Handle<Engine::Component> pooled = poolObjects[chosen].poolObject;
    // Placed before it is activated, so a reused copy does not become active at its previous
    // position.
    copy->GetTransform().SetPosition(position);
    copy->GetTransform().SetRotation(rotation);
    copy->SetActive(true);
    if (auto* poolObject = dynamic_cast<IPoolObject*>(pooled.Get())) poolObject->Activate(templateObject);
    return copy;
}

void PoolManager::DestroyFromPool(Engine::GameObject* currentObject) {
    if (!currentObject) return;
    auto find = [&]() -> WaitPoolObject* {
        for (auto& entry : poolObjects)
            if (entry.lifeObject.Get() == currentObject) return &entry;
        return nullptr;
    };
    WaitPoolObject* entry = find();
    if (!entry) {
        currentObject->GetWorld().Destroy(currentObject);
        return;
    }
    // Stops a second return from running Deactivate again on a copy that is already free.
    if (!entry->isUsed) return;
    Engine::Handle<Engine::Component> pooled = entry->poolObject;
    if (auto* poolObject = dynamic_cast<IPoolObject*>(pooled.Get())) poolObject->Deactivate();
    currentObject->SetActive(false);
    // Searched again because Deactivate may have changed the list and left the old pointer
    // dangling. The flag is cleared last, so a request made from within the hook cannot be given
    // this copy while it is still being returned.
    if ((entry = find())) entry->isUsed = false;
}

void PoolManager::AddObjectToPoolByType(const Engine::Prefab& templateObject, PoolType poolType) {
    Init();
    for (PoolTypeObjects& typeObjects : poolTypes)
        if (typeObjects.poolType == poolType) {
            typeObjects.templatesForPool.push_back(templateObject);
            const PoolTypeObjects copyOfType = typeObjects;  // the list may change while copies wake
            Pregenerate(copyOfType, {templateObject});
            return;
        }
}

void PoolManager::ClearPool() {
    std::vector<Engine::Handle<Engine::GameObject>> copies;
    // The handles are copied out first because hooks may change the list during the loops. Copies
    // still in use get their Deactivate before the second loop destroys anything.
    for (const auto& entry : poolObjects) copies.push_back(entry.lifeObject);
    for (auto& copy : copies)
        if (Engine::GameObject* object = copy.Get()) DestroyFromPool(object);
    for (auto& copy : copies)
        if (Engine::GameObject* object = copy.Get()) object->GetWorld().Destroy(object);
    poolObjects.clear();
}

size_t PoolManager::PooledCount() const {
    // Dead entries can remain until the next request, so they are filtered out here instead of
    // trusting the list's size.
    return static_cast<size_t>(std::count_if(poolObjects.begin(), poolObjects.end(), [](const WaitPoolObject& e) { return e.IsAlive(); }));
}

size_t PoolManager::UsedCount() const {
    return static_cast<size_t>(
        std::count_if(poolObjects.begin(), poolObjects.end(), [](const WaitPoolObject& e) { return e.IsAlive() && e.isUsed; }));
}

}  // namespace Common::BaseLogic::Managers::PoolSystem
