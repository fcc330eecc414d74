#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/ads/AdsHooks.h"
#include "game/ads/InterstitialType.h"
#include "game/services/connection/IInternetConnectionObserver.h"

namespace Ads {

// The two interstitial units: the ordinary one, reloaded after every close and on reconnection,
// and the start-up one, loaded once per run. Showing obeys the enabled flag and the pacing rule.
class AdmobInterstitialController : public InternetConnectionMonitoring::IInternetConnectionObserver,
                                    public std::enable_shared_from_this<AdmobInterstitialController> {
public:
    AdmobInterstitialController(std::string interId, std::string startId, AdsHooks hooks);
    // Requests both units (Interstitial first); separate from construction so the loads'
    // answers can reach the controller through its shared handle.
    void RequestAll();

    void Show(InterstitialType interType);
    void RequestInterstitial(InterstitialType interType);
    void OnInternetConnected() override;
    bool HasLoaded(InterstitialType interType) const;

private:
    void OnOpened();
    void CloseHandling();

    std::map<InterstitialType, int32_t> _interstitials;
    std::map<InterstitialType, std::string> _interstitialIds;
    AdsHooks _hooks;
    InterstitialType _currentInterstitialType = InterstitialType::Interstitial;
    bool _onScreen = false;
};

}  // namespace Ads
