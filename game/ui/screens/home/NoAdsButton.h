#pragma once
#include "engine/core/Component.h"
#include "game/ads/IDisableAdsListener.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The menu's no-ads button: a press buys the configured NoAds product through the shop manager
// (nothing happens when none is configured), and the button goes away for good once ads are
// disabled (the purchase, or a save that records it). The menu learns of a purchase only here.
class NoAdsButton : public Engine::Component, public Ads::IDisableAdsListener {
public:
    static void BuyNoAds();

    void OnAdsDisabled() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
