/*
 * Holds one banner view by id, with 0 meaning none, and passes its height to a callback as it is
 * loaded, shown, hidden or removed. The wanted visibility is kept apart from the view, so it can
 * be set before a load ends and is applied in OnLoaded. Load callbacks hold weak pointers, so a
 * shared_ptr must own the object before RequestBanner is called.
 */
#include "game/ads/AdmobBannerController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/ads/IServiceHost.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

using Platform::IAdsService;

AdmobBannerController::AdmobBannerController(std::string bannerId, AdsHooks hooks, std::function<void(float)> onSetAdBannerHeight)
    : _bannerId(std::move(bannerId)), _hooks(std::move(hooks)), _onSetAdBannerHeight(std::move(onSetAdBannerHeight)) {}

// The stored height only grows until a value of 0 or less resets it, while the callback gets the
// height as passed. After 150 and then 120, 150 is stored and 120 announced.
void AdmobBannerController::SetAdBannerHeight(float height) {
    _adBannerHeight = height > 0 ? std::max(height, _adBannerHeight) : 0.0f;
    if (_onSetAdBannerHeight) _onSetAdBannerHeight(height);
}

void AdmobBannerController::RequestBanner() {
    if (!_hooks.isEnabled()) {
        Engine::Log::Info("ADS: Banner NOT REQUIRED (ads disabled).");
        return;
    }
    const std::weak_ptr<AdmobBannerController> weak = weak_from_this();
    IAdsService::Current().Load(Platform::AdFormat::Banner, _bannerId, [weak](const Platform::AdLoadResult& result) {
        if (auto self = weak.lock()) self->OnLoaded(result.adId, result.error);
    });
}

void AdmobBannerController::OnLoaded(int32_t adId, const std::string& error) {
    IAdsService& ads = IAdsService::Current();
    if (!error.empty() || adId == 0) {
        Engine::Log::Warning("ADS: Banner LoadAd FAILED: " + (error.empty() ? std::string("no banner") : error));
        return;
    }
    // Ads were disabled while it loaded: it is never shown.
    if (!_hooks.isEnabled()) {
        ads.Destroy(adId);
        return;
    }
    // One banner at a time: a reload replaces the view it made before.
    if (_adBannerView != 0 && _adBannerView != adId) ads.Destroy(_adBannerView);
    _adBannerView = adId;
    ads.SetBannerVisible(adId, _isBannerVisible);
    // With a host the height is read one frame later, otherwise at once. A hidden banner announces
    // nothing here; SetBannerVisible does that when it is shown.
    if (_isBannerVisible) {
        const std::weak_ptr<AdmobBannerController> weak = weak_from_this();
        if (_hooks.host) _hooks.host->AfterFramesOnHost(1, [weak] {
            if (auto self = weak.lock()) self->UpdateHeight();
        });
        else UpdateHeight();
    }
    _isBannerLoaded = true;
    Engine::Log::Info("ADS: Banner LoadAd SUCCESS.");
}

void AdmobBannerController::UpdateHeight() {
    // The view may have been removed during the frame of waiting.
    if (_adBannerView == 0) return;
    SetAdBannerHeight(IAdsService::Current().BannerHeightPixels(_adBannerView));
}

void AdmobBannerController::SetBannerVisible(bool visible) {
    if (visible == _isBannerVisible) return;
    _isBannerVisible = visible;
    IAdsService& ads = IAdsService::Current();
    // With ads disabled a request to show ends like a hide: the view is hidden and height 0
    // announced, though the wish to be visible stays recorded.
    if (!visible || !_hooks.isEnabled()) {
        if (_adBannerView != 0) ads.SetBannerVisible(_adBannerView, false);
        _adBannerHeight = 0.0f;
        if (_onSetAdBannerHeight) _onSetAdBannerHeight(0.0f);
        return;
    }
    if (_adBannerView != 0) ads.SetBannerVisible(_adBannerView, true);
    // Before the first load there is no height to announce; OnLoaded will do it.
    if (!_isBannerLoaded) return;
    // After RemoveBanner the loaded flag stays true but the view is 0, so the stored height, reset
    // to 0 there, is used.
    const float h = _adBannerView != 0 ? ads.BannerHeightPixels(_adBannerView) : std::max(_adBannerHeight, 0.0f);
    SetAdBannerHeight(h);
}

// Leaves the wanted visibility as it was, so a banner requested later follows the same choice.
// Without a view it returns early and announces nothing.
void AdmobBannerController::RemoveBanner() {
    if (_adBannerView == 0) return;
    IAdsService& ads = IAdsService::Current();
    ads.SetBannerVisible(_adBannerView, false);
    ads.Destroy(_adBannerView);
    _adBannerView = 0;
    _adBannerHeight = 0.0f;
    if (_onSetAdBannerHeight) _onSetAdBannerHeight(0.0f);
}

}  // namespace Ads
