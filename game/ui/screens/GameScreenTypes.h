#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/core/IScoreListener.h"
#include "game/modes/shared/PoolType.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// The object pool's operations as the game screens receive them: take a copy of a template at a
// world position and rotation (null when the pool gives nothing), and give a copy back.
using PoolInstantiateFunc = std::function<Engine::GameObject*(const Engine::Prefab&, Engine::Vector3 position, Engine::Quaternion rotation,
                                                              Common::BaseLogic::Managers::PoolSystem::PoolType)>;
using PoolDestroyAction = std::function<void(Engine::GameObject*)>;
// Adds (isAdd) or removes a listener of the level score.
using ScoreListenerRegistration = std::function<void(Common::BaseLogic::Interface::IScoreListener*, bool isAdd)>;

}  // namespace Common::BaseLogic::UISystem::GameScreen
