#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdsHooks.h"
#include "game/ads/configs/RewardedInterstitialAdsConfig.h"
#include "game/services/connection/IInternetConnectionObserver.h"

namespace Ads {

// The rewarded interstitial: announced by a countdown popup the player may cancel, then shown;
// it obeys the enabled flag and the pacing rule.
class AdmobRewardedInterstitialAds : public InternetConnectionMonitoring::IInternetConnectionObserver,
                                     public std::enable_shared_from_this<AdmobRewardedInterstitialAds> {
public:
    using Callback = std::function<void()>;

    AdmobRewardedInterstitialAds(std::string rewardedInterId, Configs::RewardedInterstitialAdsConfig config, AdsHooks hooks);
    void LoadAd();
    void ShowRewardedInterstitialAd(Callback userEarnedReward, Callback userCanceledAd, Callback adNotAvailable);
    void OnInternetConnected() override { LoadAd(); }
    bool IsLoaded() const;

private:
    void ShowStep(Callback userEarnedReward);

    std::string _rewardedInterId;
    Configs::RewardedInterstitialAdsConfig _config;
    AdsHooks _hooks;
    int32_t _rewardedInterstitialAd = 0;
    bool _onScreen = false;
};

}  // namespace Ads
