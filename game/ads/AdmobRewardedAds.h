#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/ads/AdsHooks.h"
#include "game/ads/ShowResult.h"
#include "game/ads/configs/RewardedAdsConfig.h"
#include "game/services/connection/IInternetConnectionObserver.h"

namespace Ads {

// The rewarded unit. One request at a time gets exactly one result, delivered on a later frame
// (an ad that cannot be shown answers Failed at once): Finished when the network reported the
// reward before the video closed, Skipped when it closed without, Failed when it could not be
// shown or broke off while shown. Never blocked by pacing or by disabled ads.
class AdmobRewardedAds : public InternetConnectionMonitoring::IInternetConnectionObserver, public std::enable_shared_from_this<AdmobRewardedAds> {
public:
    using Callback = std::function<void()>;
    static constexpr double RetryAfterRealSec = 2.0;

    AdmobRewardedAds(std::string rewardId, Configs::RewardedAdsConfig config, AdsHooks hooks);
    void RequestRewardedAd();

    // `showToasts` false: the caller tells the player itself (the game's screens do).
    void ShowRewardedVideo(Callback onAnyResult, Callback onSuccess, Callback onFailed, Callback onSkipped, bool showToasts = true);
    void OnInternetConnected() override;
    bool IsLoaded() const;
    bool IsRequested() const { return _videoIsRequested; }

private:
    void OnLoaded(int32_t adId, const std::string& error);
    void OnClosed();
    void OnFailedToPresent(const std::string& message);
    void Deliver(ShowResult result);

    std::string _rewardId;
    Configs::RewardedAdsConfig _config;
    AdsHooks _hooks;
    bool _wasCurrentVideoRewarded = false;
    bool _videoIsRequested = false;
    bool _onScreen = false;
    int32_t _rewardBasedVideo = 0;
    Engine::DelayedCallHandle _rewardAdsActionDelayedRoutine;
    std::function<void(ShowResult)> _callback;
};

}  // namespace Ads
