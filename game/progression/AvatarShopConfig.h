#pragma once
#include <string>
#include <vector>

#include "game/progression/AvatarItemData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::AvatarSystem {

// The avatar shop's entries in shop order, authored as the JSON resource
// "config/AvatarShopConfig":
//   { "_shopItemDataset": [ { "_avatarVariantType": 0, "_isVip": false }, ... ] }
// Each variant appears at most once; the pictures are painted from the variants' looks
// (AvatarPictures).
class AvatarShopConfig {
public:
    static constexpr const char* ResourceName = "config/AvatarShopConfig";

    AvatarShopConfig() = default;
    explicit AvatarShopConfig(std::vector<AvatarItemData> shopItemDataset) : _shopItemDataset(std::move(shopItemDataset)) {}

    const std::vector<AvatarItemData>& ShopItemDataset() const { return _shopItemDataset; }

    // All twelve variants in order, the first free, the others VIP.
    static AvatarShopConfig Default();
    // The resource, or Default() with one log line when it is absent or malformed.
    static AvatarShopConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    // False with a reason when the text is not a valid list; `out` is then untouched.
    static bool Parse(const std::string& text, AvatarShopConfig& out, std::string& error);

private:
    std::vector<AvatarItemData> _shopItemDataset;
};

}  // namespace Common::GameLogic::AvatarSystem
