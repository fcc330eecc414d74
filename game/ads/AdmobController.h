#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/ads/IDisableAdsListener.h"
#include "game/ads/IServiceHost.h"
#include "game/ads/InterstitialType.h"
#include "game/ads/configs/AdsGlobalConfig.h"
#include "game/ads/configs/AppOpenAdsConfig.h"
#include "game/ads/configs/BannerConfig.h"
#include "game/ads/configs/RewardedAdsConfig.h"
#include "game/ads/configs/RewardedInterstitialAdsConfig.h"
#include "game/services/connection/IInternetConnectionObserver.h"

namespace InternetConnectionMonitoring {
class InternetConnectionMonitor;
}

namespace Ads {

class AdmobInterstitialController;
class AdmobRewardedAds;
class AdmobRewardedInterstitialAds;
class AdmobAppOpenAds;
class AdmobBannerController;

// The one entry point through which the game shows ads. Made once per run by the bootstrap and
// kept across scene loads; it starts the ad network once the connection monitor reports a
// connection and then owns the five format controllers. Non-rewarded ads obey one pacing rule
// (TimeBetweenAds of game time and two separate presses since the last ad) and stop for good
// once ads are disabled; rewarded videos are never blocked. While a full-screen ad is on screen
// the game stands still (time scale 0) and is silent (master volume 0); every way an ad ends
// (close, failure while shown, the controller going away) restores both.
//
// It is also the provider of the game's rewarded-video seam (RewardedVideo::Show) while it lives.
class AdmobController : public Engine::Component,
                        public IDisableAdsListener,
                        public InternetConnectionMonitoring::IInternetConnectionObserver,
                        public Scripts::IServiceHost {
public:
    using Callback = std::function<void()>;
    static constexpr double NeverShownTime = -1.0e30;

    Configs::AdsGlobalConfig globalConfig;
    Configs::RewardedAdsConfig rewardedAdsConfig;
    Configs::RewardedInterstitialAdsConfig rewardedInterstitialAdsConfig;
    Configs::AppOpenAdsConfig appOpenAdsConfig;
    Configs::BannerConfig bannerConfig;

    Engine::Event<float> OnSetAdBannerHeight;
    Engine::Event<> OnBannerInitialized;
    // Whether the start-up interstitial has been dealt with in this run (the loading screen's
    // ad decision reads and writes it).
    bool IsStartShow = false;

    // The run's controller, or null before the bootstrap made it.
    static AdmobController* Instance();
    // Makes the run's controller (configs from the content folder) when there is none.
    static AdmobController& Create();

    void ManualInitialization() { Initialize(); }
    void Initialize();
    void ShowInterstitial(InterstitialType interType);
    void ShowRewardedVideo(Callback onAnyResult, Callback onSuccess, Callback onFailed, Callback onSkipped);
    void ShowRewardedInterstitialAd(Callback userEarnedReward, Callback userCanceledAd, Callback adNotAvailable);
    void ShowAppOpenAds();
    bool IsAdBlocked() const;
    bool CheckAdsTime() const;
    void OnAnyVideoShown();
    void SetShowingState(bool state);
    void SetDelay();
    void SetAdBlockFlag() { _waitingForTwoClicks = true; }
    void ResetAdBlockFlag();
    void SetTimeScale(bool pause);
    void StopAllSounds(bool enable);
    void RemoveAds();
    void OnAdsDisabled() override { RemoveAds(); }
    void OnInternetConnected() override;
    void ForceUpdateBannerZone(float height) { OnSetAdBannerHeight.Invoke(height); }

    bool IsShowing() const { return _isShowing; }
    bool IsBannerInitialized() const { return _isBannerInitialized; }
    float AdBannerHeight() const;
    bool IsInitialized() const { return _initialized; }
    bool IsEnabled() const { return _isEnabled; }
    bool IsWaitingForTwoClicks() const { return _waitingForTwoClicks; }
    double LastShowingTime() const { return _lastShowingTime; }
    float MasterVolume() const { return _masterVolume; }
    AdmobInterstitialController* Interstitials() const { return _interstitialController.get(); }
    AdmobRewardedAds* Rewarded() const { return _admobRewardedAds.get(); }
    AdmobRewardedInterstitialAds* RewardedInterstitials() const { return _admobRewardedInterstitialAds.get(); }
    AdmobAppOpenAds* AppOpen() const { return _admobAppOpenAds.get(); }
    AdmobBannerController* Banner() const { return _bannerController.get(); }

    Engine::DelayedCallHandle AfterRealSecondsOnHost(double seconds, std::function<void()> action) override;
    Engine::DelayedCallHandle AfterFramesOnHost(int frames, std::function<void()> action) override;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<void> PreInit();
    void CreateControllers();
    void StepClickGuard();
    void ApplyMasterVolume() const;
    void ShowRewardedFromSeam(Callback onSuccess, Callback onFailed, Callback onSkipped);
    // Shows the connecting popup when the monitor knows the device is offline.
    void OfferReconnection();
    static double GameClock();

    bool _isShowing = false;
    bool _isEnabled = true;
    bool _initialized = false;
    bool _waitingForTwoClicks = false;
    bool _isBannerInitialized = false;
    bool _initialProcess = false;
    bool _enabledOnce = false;
    bool _wasAppPaused = false;
    double _lastShowingTime = NeverShownTime;
    float _masterVolume = 1.0f;
    // The click guard: 0 off, 1 waiting for a press, 2 for its release, 3 for the second press.
    int _clickStage = 0;
    std::string _bannerId, _interId, _startId, _rewardId, _rewardInterId, _openId;
    std::shared_ptr<AdmobInterstitialController> _interstitialController;
    std::shared_ptr<AdmobRewardedAds> _admobRewardedAds;
    std::shared_ptr<AdmobRewardedInterstitialAds> _admobRewardedInterstitialAds;
    std::shared_ptr<AdmobAppOpenAds> _admobAppOpenAds;
    std::shared_ptr<AdmobBannerController> _bannerController;
    InternetConnectionMonitoring::InternetConnectionMonitor* _internetConnectionMonitor = nullptr;
    Engine::RoutineHandle _preinitRoutine;
};

}  // namespace Ads
