#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/services/PoolType.h"

namespace Common::BaseLogic::Managers::PoolSystem {

// The configuration of one pool type: its templates and how many copies of each to make ahead.
struct PoolTypeObjects {
    PoolType poolType = PoolType::Effect;
    int32_t countPregenerateByTemplate = 0;
    std::vector<Engine::Prefab> templatesForPool;
};

}  // namespace Common::BaseLogic::Managers::PoolSystem
