#pragma once
#include <map>

#include "platform/network/IReachabilityService.h"

namespace Platform {

// The desktop's and headless runs' network: reachable until switched off (the console's
// `net off`); a ping is done `pingLatencySec` of real time after it starts while the network is
// on, and never while it is off. Time comes from the running engine's real clock.
class SimulatedReachabilityService final : public IReachabilityService {
public:
    explicit SimulatedReachabilityService(double pingLatencySec = 0.05) : _latencySec(pingLatencySec) {}

    NetworkReachability Reachability() const override;
    int32_t StartPing(const std::string& address) override;
    bool IsPingDone(int32_t pingId) const override;

    void SetOnline(bool online) { _online = online; }
    bool Online() const { return _online; }
    void SetPingLatencySec(double seconds) { _latencySec = seconds < 0 ? 0 : seconds; }
    double PingLatencySec() const { return _latencySec; }

private:
    static double NowSec();

    bool _online = true;
    double _latencySec;
    int32_t _nextPing = 1;
    std::map<int32_t, double> _pingDueSec;  // pings started while online
};

}  // namespace Platform
