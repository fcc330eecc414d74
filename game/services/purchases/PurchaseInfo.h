/*
 * Plain data for one product: PurchaseConfig::Load fills it, and ShopManager reads it to register,
 * find and grant the product.
 */
#pragma once
#include <string>

#include "game/services/purchases/GameProductType.h"
#include "platform/store/IPurchaseService.h"

namespace Common::BaseLogic::Managers::InAppSystem {

// One product, as authored in the purchase configuration.
struct PurchaseInfo {
    // Decides what ShopManager grants; gameProduct below only serves the lookup, so the two can
    // differ.
    GameProductType type = GameProductType::None;
    GameProductEnum gameProduct = GameProductEnum::None;
    BuyProductType typeBuyProduct = BuyProductType::Real;
    Platform::StoreProductType behavior = Platform::StoreProductType::NonConsumable;
    std::string productId;
    std::string productIdIOS;
    int cost = 0;
    std::string productTitle;
    std::string productDescr;
    int productValue = 0;
};

}  // namespace Common::BaseLogic::Managers::InAppSystem
