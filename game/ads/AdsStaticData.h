#pragma once
#include <vector>

namespace Ads {

class IDisableAdsListener;

// The ads-disabled state of the run and who hears of it. DisableAds may run more than once (a
// purchase, then every load of a save that records it); each run tells every listener again,
// in registration order. Listeners remove themselves before they go away.
class AdsStaticData {
public:
    // Set by DisableAds, or by the developer switch DisableAds of the running game manager.
    static bool AdsDisabled();
    static void DisableAds();
    static void AddDisableAdsListener(IDisableAdsListener* listener);
    static void RemoveDisableAdsListener(IDisableAdsListener* listener);
    // A new run starts with ads enabled (tests run one game after another in a process).
    static void ResetForNewRun();

private:
    static bool& Disabled();
    static std::vector<IDisableAdsListener*>& Listeners();
};

}  // namespace Ads
