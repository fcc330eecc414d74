/*
 * Simulates a network with an online switch and a table of due times: StartPing stores when a ping
 * will be done, and IsPingDone compares that with the clock on each poll.
 */
#include "platform/network/SimulatedReachabilityService.h"

#include "engine/core/Runtime.h"

namespace Platform {

double SimulatedReachabilityService::NowSec() {
    return Engine::Runtime::HasCurrent() ? Engine::Runtime::Current().GetTime().UnscaledTime() : 0.0;
}

NetworkReachability SimulatedReachabilityService::Reachability() const {
    return _online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

int32_t SimulatedReachabilityService::StartPing(const std::string&) {
    const int32_t id = _nextPing++;
    // Only the latest few matter: a check polls its own ping and drops it.
    if (_pingDueSec.size() > 64) _pingDueSec.erase(_pingDueSec.begin());
    // A ping started offline gets an id but no due time, so it stays unfinished even after the
    // network returns.
    if (_online) _pingDueSec[id] = NowSec() + _latencySec;
    return id;
}

bool SimulatedReachabilityService::IsPingDone(int32_t pingId) const {
    auto it = _pingDueSec.find(pingId);
    return _online && it != _pingDueSec.end() && NowSec() >= it->second;
}

}  // namespace Platform
