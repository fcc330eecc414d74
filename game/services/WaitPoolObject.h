#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "game/services/IPoolObject.h"
#include "game/services/PoolType.h"

namespace Common::BaseLogic::Managers::PoolSystem {

// One pooled copy. The copy and its IPoolObject are held by versioned handles: a copy destroyed
// behind the pool's back resolves to nothing and its entry is dropped instead of handed out.
struct WaitPoolObject {
    Engine::Prefab templateObject;                  // the template it was copied from
    Engine::Handle<Engine::GameObject> lifeObject;  // the copy
    Engine::Handle<Engine::Component> poolObject;   // the copy's IPoolObject component
    bool isUsed = false;                            // handed out
    PoolType poolType = PoolType::Effect;

    // False once the copy is destroyed or queued for destruction.
    bool IsAlive() const {
        const Engine::GameObject* copy = lifeObject.Get();
        return copy && !copy->IsDestroyQueued() && poolObject.IsAlive();
    }
    IPoolObject* PoolObject() const { return dynamic_cast<IPoolObject*>(poolObject.Get()); }
};

}  // namespace Common::BaseLogic::Managers::PoolSystem
