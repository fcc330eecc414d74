/*
 * Holds the process-wide pointer to the installed reachability service. While it is null, Current
 * answers with a simulated service, so installing null brings that one back.
 */
#include "platform/network/IReachabilityService.h"

#include "platform/network/SimulatedReachabilityService.h"

namespace Platform {

namespace {
IReachabilityService*& Installed() {
    static IReachabilityService* service = nullptr;
    return service;
}
}  // namespace

IReachabilityService& IReachabilityService::Current() {
    static SimulatedReachabilityService fallback;
    IReachabilityService* service = Installed();
    return service ? *service : fallback;
}

void IReachabilityService::Install(IReachabilityService* service) { Installed() = service; }

}  // namespace Platform
