#include "game/ads/AdmobInterstitialController.h"

#include "engine/core/Log.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

using Platform::IAdsService;

AdmobInterstitialController::AdmobInterstitialController(std::string interId, std::string startId, AdsHooks hooks) : _hooks(std::move(hooks)) {
    _interstitials = {{InterstitialType::Interstitial, 0}, {InterstitialType::InterstitialStart, 0}};
    _interstitialIds = {{InterstitialType::Interstitial, std::move(interId)}, {InterstitialType::InterstitialStart, std::move(startId)}};
}

void AdmobInterstitialController::RequestAll() {
    RequestInterstitial(InterstitialType::Interstitial);
    RequestInterstitial(InterstitialType::InterstitialStart);
}

bool AdmobInterstitialController::HasLoaded(InterstitialType interType) const {
    const int32_t ad = _interstitials.at(interType);
    return ad != 0 && IAdsService::Current().CanShow(ad);
}

void AdmobInterstitialController::Show(InterstitialType interType) {
    const int32_t ad = _interstitials[interType];
    _currentInterstitialType = interType;
    if (!_hooks.isEnabled()) {
        // Ads are off: nothing shows; the pacing clock and the click guard restart as after one.
        CloseHandling();
        return;
    }
    if (_hooks.isAdBlocked()) return;
    IAdsService& ads = IAdsService::Current();
    if (ad != 0 && ads.CanShow(ad)) {
        Engine::Log::Info(std::string("ADS: Start Interstitial ") + (interType == InterstitialType::InterstitialStart ? "Start" : ""));
        const std::weak_ptr<AdmobInterstitialController> weak = weak_from_this();
        Platform::AdShowEvents events;
        events.opened = [weak] {
            if (auto self = weak.lock()) self->OnOpened();
        };
        events.closed = [weak] {
            if (auto self = weak.lock()) self->CloseHandling();
        };
        events.failedToPresent = [weak](const std::string& message) {
            Engine::Log::Error("Interstitial ad failed to present: " + message);
            // The game was paused for it: an ad that breaks off must not leave it so.
            if (auto self = weak.lock(); self && self->_onScreen) {
                self->_onScreen = false;
                self->_hooks.setShowingState(false);
            }
        };
        ads.Show(ad, std::move(events));
        return;
    }
    Engine::Log::Error("ADS: Start Interstitial is null or not yet loaded.");
}

void AdmobInterstitialController::OnOpened() {
    _onScreen = true;
    _hooks.setShowingState(true);
}

void AdmobInterstitialController::CloseHandling() {
    const bool wasOnScreen = _onScreen;
    _onScreen = false;
    if (_hooks.isEnabled()) {
        // The start-up unit is never asked for again in a run.
        if (_currentInterstitialType == InterstitialType::Interstitial) RequestInterstitial(InterstitialType::Interstitial);
    }
    // Resumed whenever an ad was on screen, also when ads were disabled meanwhile.
    if (wasOnScreen || _hooks.isEnabled()) _hooks.setShowingState(false);
    _hooks.anyVideoShown();
}

void AdmobInterstitialController::RequestInterstitial(InterstitialType interType) {
    IAdsService& ads = IAdsService::Current();
    // The held ad goes; the map keeps its id until a new one arrives, so a show finds it used.
    if (_interstitials[interType] != 0) ads.Destroy(_interstitials[interType]);
    const std::weak_ptr<AdmobInterstitialController> weak = weak_from_this();
    ads.Load(Platform::AdFormat::Interstitial, _interstitialIds[interType], [weak, interType](const Platform::AdLoadResult& result) {
        auto self = weak.lock();
        if (!self) return;
        if (!result.error.empty()) {
            Engine::Log::Warning("Interstitial ad failed to load with error: " + result.error);
            return;
        }
        if (result.adId == 0) {
            Engine::Log::Warning("Interstitial ad failed to load.");
            return;
        }
        self->_interstitials[interType] = result.adId;
    });
}

void AdmobInterstitialController::OnInternetConnected() { RequestInterstitial(InterstitialType::Interstitial); }

}  // namespace Ads
