#pragma once
#include "platform/network/IReachabilityService.h"

namespace Platform {

// The page's network: the browser's navigator.onLine, which its online and offline events keep
// current. A ping is done on the first poll while the browser is online; nothing is sent.
class WebReachabilityService final : public IReachabilityService {
public:
    NetworkReachability Reachability() const override;
    int32_t StartPing(const std::string& address) override;
    bool IsPingDone(int32_t pingId) const override;

private:
    int32_t _nextPing = 1;
};

}  // namespace Platform
