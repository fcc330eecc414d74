/*
 * Builds the set of callbacks through which game screens reach the object pool and the score. Each
 * callback looks its service up when it is called, not when it is made, so a screen may hold the
 * set longer than the services live.
 */
#include "game/modes/shared/GameScreenWiring.h"

#include "engine/core/Handle.h"
#include "game/modes/shared/ScoreController.h"
#include "game/services/PoolManager.h"

namespace Common::GameLogic::Flow {

using BaseLogic::Managers::PoolSystem::PoolManager;
using BaseLogic::Managers::PoolSystem::PoolType;
using ScoreSystem::ScoreController;

BaseLogic::UISystem::GameScreen::GameScreenServices GameScreenWiring::ServicesFor(ScoreController* score) {
    BaseLogic::UISystem::GameScreen::GameScreenServices services;
    services.instantiateFromPool = [](const Engine::Prefab& prefab, Engine::Vector3 position, Engine::Quaternion rotation,
                                      PoolType poolType) -> Engine::GameObject* {
        // IsAwake is asked before Instance on each call. Once the pool is gone the result is null,
        // so callers must be ready for that.
        return PoolManager::IsAwake() ? PoolManager::Instance().InstantiateFromPool(prefab, position, rotation, poolType) : nullptr;
    };
    services.destroyFromPool = [](Engine::GameObject* object) {
        if (PoolManager::IsAwake()) PoolManager::Instance().DestroyFromPool(object);
    };
    // The raw pointer becomes a versioned handle in the capture. After the score controller is
    // destroyed, adding or removing a listener does nothing.
    services.changeScoreListener = [score = Engine::Handle<ScoreController>(score)](BaseLogic::Interface::IScoreListener* listener,
                                                                                    bool isAdd) {
        if (ScoreController* s = score.Get()) s->ChangeScoreListener(listener, isAdd);
    };
    return services;
}

}  // namespace Common::GameLogic::Flow
