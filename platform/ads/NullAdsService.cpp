/*
 * Answers inside the call itself: Initialize succeeds, Load and Show report NoNetworkError, and
 * empty callbacks are skipped because calling one would throw.
 */
#include "platform/ads/NullAdsService.h"

namespace Platform {

void NullAdsService::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) onInitialized();
}

void NullAdsService::Load(AdFormat, const std::string&, LoadCallback onLoaded) {
    if (onLoaded) onLoaded(AdLoadResult{0, NoNetworkError});
}

void NullAdsService::Show(int32_t, AdShowEvents events) {
    if (events.failedToPresent) events.failedToPresent(NoNetworkError);
}

}  // namespace Platform
