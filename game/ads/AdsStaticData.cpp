/*
 * Keeps the process-wide ads-disabled flag and the listeners told when DisableAds runs. Both live
 * in function-local statics, created on first use.
 */
#include "game/ads/AdsStaticData.h"

#include <algorithm>

#include "game/ads/IDisableAdsListener.h"
#include "game/core/GameManager.h"

namespace Ads {

using Common::BaseLogic::Managers::MainSystem::GameManager;

bool& AdsStaticData::Disabled() {
    static bool disabled = false;
    return disabled;
}

std::vector<IDisableAdsListener*>& AdsStaticData::Listeners() {
    static std::vector<IDisableAdsListener*> listeners;
    return listeners;
}

bool AdsStaticData::AdsDisabled() {
    if (Disabled()) return true;
    // Checked first, so Instance is not asked for before the game manager is awake; a missing
    // config counts as ads enabled.
    if (!GameManager::IsAwake()) return false;
    const auto& switches = GameManager::Instance().RuntimeConfig();
    return switches && switches->DisableAds;
}

void AdsStaticData::DisableAds() {
    Disabled() = true;
    // Copied: a listener may remove itself (or another) while it is told.
    const std::vector<IDisableAdsListener*> listeners = Listeners();
    for (IDisableAdsListener* listener : listeners) {
        // The live list is read anew for each listener: if A removes B while being told, B is
        // skipped, and its pointer is not used.
        const auto& now = Listeners();
        if (std::find(now.begin(), now.end(), listener) != now.end()) listener->OnAdsDisabled();
    }
}

void AdsStaticData::AddDisableAdsListener(IDisableAdsListener* listener) {
    auto& listeners = Listeners();
    // Null and duplicates are ignored, so one removal is enough.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void AdsStaticData::RemoveDisableAdsListener(IDisableAdsListener* listener) {
    auto& listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void AdsStaticData::ResetForNewRun() { Disabled() = false; }

}  // namespace Ads
