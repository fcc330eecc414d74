#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/ads/IDisableAdsListener.h"
#include "game/ads/configs/BannerConfig.h"

namespace Engine {
class Image;
}

namespace Ads {

class AdmobBannerOffset;

// The picture behind the banner zone at the bottom of the screen, sized as the zone; hidden
// for good once ads are disabled.
class AdmobBannerBack : public Engine::Component, public IDisableAdsListener {
public:
    Configs::BannerConfig _config;
    Engine::Handle<Engine::Image> _bannerBack;
    AdmobBannerOffset* bannerOffset = nullptr;

    void SetImageSize(float bannerSize);
    void SetStarBackState();
    void OnAdsDisabled() override { DisableBannerBack(); }
    void DisableBannerBack();
    float GerDefaultDpi() const { return _config.DefaultBannerDpi; }
    float GetBackHeightMultiplier() const { return _config.BackHeightMultiplier; }
    static bool AdsDisabled();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::SubscriptionToken _heightSubscription;
    Engine::SubscriptionToken _initializedSubscription;
};

}  // namespace Ads
