#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/time/DateTime.h"
#include "game/ads/AdsHooks.h"
#include "game/ads/configs/AppOpenAdsConfig.h"
#include "game/services/connection/IInternetConnectionObserver.h"

namespace Ads {

// The app-open unit: shown on start (the first ad that loads) and on each return to the
// foreground when configured, when a loaded ad is less than four hours old and pacing allows.
class AdmobAppOpenAds : public InternetConnectionMonitoring::IInternetConnectionObserver, public std::enable_shared_from_this<AdmobAppOpenAds> {
public:
    static constexpr double FreshForSec = 4.0 * 3600.0;

    AdmobAppOpenAds(std::string openId, Configs::AppOpenAdsConfig config, AdsHooks hooks);
    // Loads the first ad (shown at once when ShowOnStart).
    void Start();

    void LoadAd(std::function<void()> adLoaded);
    void ShowAdIfAvailable();
    bool IsAdAvailable() const;
    // The app came back to the foreground (false) or went to the background (true).
    void OnAppStateChanged(bool paused);
    void OnInternetConnected() override { LoadAd({}); }
    bool IsConfigured() const { return !_openId.empty(); }

private:
    std::string _openId;
    Configs::AppOpenAdsConfig _config;
    AdsHooks _hooks;
    Engine::DateTime _loadTime;
    int32_t _appOpenAd = 0;
    bool _onScreen = false;
};

}  // namespace Ads
