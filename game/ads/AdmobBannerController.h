#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ads/AdsHooks.h"
#include "game/services/connection/IInternetConnectionObserver.h"

namespace Ads {

// The banner unit: loads a banner for the bottom zone while ads are enabled and announces its
// height (screen pixels) through `onSetAdBannerHeight`; the height kept is the largest seen
// while a banner is shown.
class AdmobBannerController : public InternetConnectionMonitoring::IInternetConnectionObserver, public std::enable_shared_from_this<AdmobBannerController> {
public:
    AdmobBannerController(std::string bannerId, AdsHooks hooks, std::function<void(float)> onSetAdBannerHeight);

    void RequestBanner();
    void OnInternetConnected() override { RequestBanner(); }
    float AdBannerHeight() const { return _adBannerHeight; }
    void SetAdBannerHeight(float height);
    bool IsBannerVisible() const { return _isBannerVisible; }
    void SetBannerVisible(bool visible);
    void RemoveBanner();
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    bool HasBannerView() const { return _adBannerView != 0; }

private:
    void OnLoaded(int32_t adId, const std::string& error);
    void UpdateHeight();

    std::string _bannerId;
    AdsHooks _hooks;
    std::function<void(float)> _onSetAdBannerHeight;
    bool _isBannerLoaded = false;
    bool _isBannerVisible = true;
    float _adBannerHeight = 0.0f;
    int32_t _adBannerView = 0;
};

}  // namespace Ads
