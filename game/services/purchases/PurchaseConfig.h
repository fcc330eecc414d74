#pragma once
#include <vector>

#include "game/services/purchases/PurchaseInfo.h"

namespace Engine {
class Resources;
}

namespace Common::BaseLogic::Managers::InAppSystem {

// The products the game sells, from "config/PurchaseConfig" ({"purchases": [...]}, each entry
// with the PurchaseInfo field names; enums by their value names). An entry that does not read is
// left out with one log line.
struct PurchaseConfig {
    static constexpr const char* ResourceName = "config/PurchaseConfig";

    std::vector<PurchaseInfo> purchases;

    static PurchaseConfig Load(const Engine::Resources& resources);
};

}  // namespace Common::BaseLogic::Managers::InAppSystem
