#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/core/IScoreListener.h"
#include "game/services/PoolType.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The object pool's operations as the game screens receive them: take a copy of a template at a
// world position and rotation (null when the pool gives nothing), and give a copy back.
using PoolInstantiateFunc = std::function<Engine::GameObject*(const Engine::Prefab&, Engine::Vector3 position, Engine::Quaternion rotation,
                                                              Common::BaseLogic::Managers::PoolSystem::PoolType)>;
using PoolDestroyAction = std::function<void(Engine::GameObject*)>;
// Adds (isAdd) or removes a listener of the level score.
using ScoreListenerRegistration = std::function<void(Common::BaseLogic::Interface::IScoreListener*, bool isAdd)>;
// A game screen's floating "+N" at the pressed bubble's world position, handed out for the level
// score to call.
using AddScoreEffect = std::function<void(int64_t scoreAdd, Engine::Vector3 position)>;

// The services a game screen works with: the scene pool and the level score's listener list.
struct GameScreenServices {
    PoolInstantiateFunc instantiateFromPool;
    PoolDestroyAction destroyFromPool;
    ScoreListenerRegistration changeScoreListener;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
