/*
 * Starts the no-ads purchase and hides its own object once ads are disabled, whether that is
 * already so on enabling or is reported later to the listener.
 */
#include "game/ui/screens/home/NoAdsButton.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdsStaticData.h"
#include "game/services/purchases/ShopManager.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

using Managers::InAppSystem::GameProductEnum;
using Managers::InAppSystem::ShopManager;

void NoAdsButton::BuyNoAds() {
    // Without an awake shop manager the press does nothing.
    if (!ShopManager::IsAwake()) return;
    ShopManager& shop = ShopManager::Instance();
    const auto* product = shop.FindByGameProduct(GameProductEnum::NoAds);
    if (!product) return;
    // The outcome reaches the menu through OnAdsDisabled; failures toast in the shop manager.
    shop.BuyProductID(product->productId, [](bool, const Managers::InAppSystem::PurchaseInfo*) {});
}

void NoAdsButton::OnEnable() {
    Ads::AdsStaticData::AddDisableAdsListener(this);
    // Checked after registering, since a change made before this point would not be reported to
    // the new listener.
    if (Ads::AdsStaticData::AdsDisabled()) OnAdsDisabled();
}

void NoAdsButton::OnDestroy() { Ads::AdsStaticData::RemoveDisableAdsListener(this); }

void NoAdsButton::OnAdsDisabled() {
    // Both paths may arrive here; the second finds the object inactive.
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen
