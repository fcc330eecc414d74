#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/core/Singleton.h"
#include "game/services/PoolTypeObjects.h"
#include "game/services/WaitPoolObject.h"

namespace Common::BaseLogic::Managers::PoolSystem {

// The object pool of a game scene: keeps every pooled copy as a child of its own object, hands
// out a free copy of a template on request and deactivates copies when they are returned. Lives
// as long as its scene; so do its copies.
class PoolManager : public Utilities::Singleton<PoolManager> {
public:
    static constexpr size_t MaxRandomCandidates = 100;

    // Scene values. poolTypes is replaced by an empty list when the pool initialises, so nothing
    // is made in advance. With disabledRealInstantiate the pool never makes new copies: it reuses
    // a free copy of the same pool type (any template), or gives nothing.
    std::vector<PoolTypeObjects> poolTypes;
    bool disabledRealInstantiate = false;

    // Once per pool; the other operations call it too.
    void Init();
    // A free copy of the template placed at the world position and rotation, active, told
    // Activate; a plain (unpooled) copy when the template's root carries no IPoolObject; null
    // when the pool may not make a copy and has none free of that type.
    Engine::GameObject* InstantiateFromPool(const Engine::Prefab& templateObject, Engine::Vector3 position, Engine::Quaternion rotation,
                                            PoolType poolType);
    // Returns a copy (told Deactivate, then deactivated); an object the pool does not know is
    // destroyed. Returning a free copy again does nothing.
    void DestroyFromPool(Engine::GameObject* currentObject);
    // Adds a template to the configured pool type of that kind and makes its copies ahead.
    void AddObjectToPoolByType(const Engine::Prefab& templateObject, PoolType poolType);
    // Returns every copy, then destroys every copy.
    void ClearPool();

    bool IsInit() const { return isInit; }
    // Live pooled copies, handed out or free.
    size_t PooledCount() const;
    size_t UsedCount() const;

private:
    void Pregenerate(const PoolTypeObjects& typeObjects, const std::vector<Engine::Prefab>& templates);
    void DropDeadEntries();

    std::vector<WaitPoolObject> poolObjects;
    std::array<int32_t, MaxRandomCandidates> processIndicies{};
    bool isInit = false;
};

}  // namespace Common::BaseLogic::Managers::PoolSystem
