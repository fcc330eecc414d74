#pragma once
#include <cstdint>

namespace Common::BaseLogic::Managers::PoolSystem {

// Kinds of pooled objects; a pool that may not make copies swaps among copies of one kind.
enum class PoolType : int32_t {
    Effect = 0,
    Coin = 1,  // the floating score labels of the Classic and Free screens
    UiElement = 2,
    Projectile = 3,
};

}  // namespace Common::BaseLogic::Managers::PoolSystem
