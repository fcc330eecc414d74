/*
 * Holds the process-wide ad network as a pointer it does not own, and hands out a shared
 * NullAdsService while that pointer is null.
 */
#include "platform/ads/IAdsService.h"

#include "platform/ads/NullAdsService.h"

namespace Platform {

namespace {
IAdsService*& Installed() {
    static IAdsService* service = nullptr;
    return service;
}
}  // namespace

IAdsService& IAdsService::Current() {
    static NullAdsService fallback;
    IAdsService* service = Installed();
    return service ? *service : fallback;
}

void IAdsService::Install(IAdsService* service) { Installed() = service; }

}  // namespace Platform
