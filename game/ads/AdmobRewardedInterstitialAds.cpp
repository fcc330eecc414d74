/*
 * Shows a rewarded interstitial after a countdown popup. LoadAd fills _rewardedInterstitialAd;
 * ShowRewardedInterstitialAd checks the hooks and the ad, then opens the popup, whose timer
 * callback leads to ShowStep. ShowStep spends the id, sets the showing state and hands the events
 * to the ads service; closing or failing to present clears that state and loads the next ad.
 */
#include "game/ads/AdmobRewardedInterstitialAds.h"

#include "engine/core/Log.h"
#include "game/ads/RewardedInterAdPopup.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

using Platform::IAdsService;

AdmobRewardedInterstitialAds::AdmobRewardedInterstitialAds(std::string rewardedInterId, Configs::RewardedInterstitialAdsConfig config, AdsHooks hooks)
    : _rewardedInterId(std::move(rewardedInterId)), _config(std::move(config)), _hooks(std::move(hooks)) {
    if (_rewardedInterId.empty()) Engine::Log::Warning("Admob Rewarded Interstitial Ad: ad id is null or empty");
}

bool AdmobRewardedInterstitialAds::IsLoaded() const {
    return _rewardedInterstitialAd != 0 && IAdsService::Current().CanShow(_rewardedInterstitialAd);
}

void AdmobRewardedInterstitialAds::LoadAd() {
    // Cleared before the request, so IsLoaded answers false until a usable ad arrives; a failed
    // load leaves it at 0 until LoadAd runs again.
    _rewardedInterstitialAd = 0;
    if (_rewardedInterId.empty()) return;
    const std::weak_ptr<AdmobRewardedInterstitialAds> weak = weak_from_this();
    IAdsService::Current().Load(Platform::AdFormat::RewardedInterstitial, _rewardedInterId, [weak](const Platform::AdLoadResult& result) {
        auto self = weak.lock();
        if (self && result.error.empty() && result.adId != 0) self->_rewardedInterstitialAd = result.adId;
    });
}

void AdmobRewardedInterstitialAds::ShowRewardedInterstitialAd(Callback userEarnedReward, Callback userCanceledAd, Callback adNotAvailable) {
    // With ads off or the pacing rule in force the call ends silently: none of the three callbacks
    // runs, not even adNotAvailable.
    if (!_hooks.isEnabled() || _hooks.isAdBlocked()) return;
    if (!IsLoaded()) {
        if (adNotAvailable) adNotAvailable();
        return;
    }
    const std::weak_ptr<AdmobRewardedInterstitialAds> weak = weak_from_this();
    RewardedInterAdPopup::Create()
        .Init(_config.PopupLocalizationKeys, _config.PopupTimeToShow)
        .OnTimerComplete([weak, userEarnedReward] {
            // If the controller went away during the countdown, the popup still closes but no ad
            // follows.
            if (auto self = weak.lock()) self->ShowStep(userEarnedReward);
        })
        .OnPopupCanceled(std::move(userCanceledAd));
}

void AdmobRewardedInterstitialAds::ShowStep(Callback userEarnedReward) {
    const int32_t ad = _rewardedInterstitialAd;
    // Zeroed before the show, so the same ad is not offered again while it is on screen.
    _rewardedInterstitialAd = 0;
    // The showing state is set before the service is asked, not in the opened event, so
    // failedToPresent has to undo it even if the ad never appeared.
    _onScreen = true;
    _hooks.setShowingState(true);
    const std::weak_ptr<AdmobRewardedInterstitialAds> weak = weak_from_this();
    Platform::AdShowEvents events;
    events.opened = [] { Engine::Log::Info("Rewarded interstitial ad did present."); };
    // Handed straight to the service, so the reward is paid when the network reports it, not when
    // the ad closes.
    events.earnedReward = std::move(userEarnedReward);
    events.closed = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->LoadAd();
        self->_hooks.anyVideoShown();
        self->_onScreen = false;
        self->_hooks.setShowingState(false);
        Engine::Log::Info("Rewarded interstitial ad did dismiss.");
    };
    events.failedToPresent = [weak](const std::string& message) {
        Engine::Log::Error("Rewarded interstitial ad has failed to present: " + message);
        auto self = weak.lock();
        if (!self) return;
        // The game was paused before the ad was asked for; it runs again.
        if (self->_onScreen) {
            self->_onScreen = false;
            self->_hooks.setShowingState(false);
        }
        self->LoadAd();
    };
    IAdsService::Current().Show(ad, std::move(events));
}

}  // namespace Ads
