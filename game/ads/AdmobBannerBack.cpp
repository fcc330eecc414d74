/*
 * Sizes the image behind the banner from the heights the controller announces and hides it when
 * ads are disabled. Start subscribes and then applies the current height, so an announcement made
 * earlier is not missed. Without a controller the configured default height is used.
 */
#include "game/ads/AdmobBannerBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobBannerOffset.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsStaticData.h"

namespace Ads {

bool AdmobBannerBack::AdsDisabled() { return AdsStaticData::AdsDisabled(); }

// The listener list is given this object's own pointer, so OnDestroy has to take it out again.
void AdmobBannerBack::Awake() { AdsStaticData::AddDisableAdsListener(this); }

void AdmobBannerBack::Start() {
    AdmobController* controller = AdmobController::Instance();
    if (controller) {
        _heightSubscription = controller->OnSetAdBannerHeight.Subscribe(*this, &AdmobBannerBack::SetImageSize);
        // The event may already have passed, so an initialized controller is handled directly
        // instead of by subscription.
        if (controller->IsBannerInitialized()) SetStarBackState();
        else _initializedSubscription = controller->OnBannerInitialized.Subscribe(*this, &AdmobBannerBack::SetStarBackState);
    }
    SetImageSize(controller ? controller->AdBannerHeight() : _config.DefaultBannerDpi);
    if (AdsDisabled()) DisableBannerBack();
}

void AdmobBannerBack::OnDestroy() {
    // Looked up again rather than kept from Start, as the controller may be gone by now.
    if (AdmobController* controller = AdmobController::Instance()) {
        controller->OnSetAdBannerHeight.Unsubscribe(_heightSubscription);
        controller->OnBannerInitialized.Unsubscribe(_initializedSubscription);
    }
    AdsStaticData::RemoveDisableAdsListener(this);
}

void AdmobBannerBack::SetImageSize(float bannerSize) {
    Engine::Image* image = _bannerBack.Get();
    if (!image) return;
    Engine::Log::Info("SET IMAGE SIZE: " + std::to_string(bannerSize));
    image->Owner().GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Without a bannerOffset there is no zone to fill, so the height delta becomes 0.
    const float zone = bannerOffset ? bannerOffset->ZoneFor(bannerSize) : 0.0f;
    image->Owner().GetRectTransform()->SetSizeDelta({0.0f, zone});
}

void AdmobBannerBack::SetStarBackState() {
    if (AdsDisabled()) DisableBannerBack();
    else SetImageSize(_config.DefaultBannerDpi);
}

// Safe to repeat: a missing or already inactive image is left alone. Nothing in this class
// activates it again.
void AdmobBannerBack::DisableBannerBack() {
    if (Engine::Image* image = _bannerBack.Get(); image && image->Owner().ActiveSelf()) image->Owner().SetActive(false);
}

}  // namespace Ads
