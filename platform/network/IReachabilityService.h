#pragma once
#include <cstdint>
#include <string>

namespace Platform {

enum class NetworkReachability { NotReachable = 0, ReachableViaLocalAreaNetwork = 1, ReachableViaCarrierDataNetwork = 2 };

// Whether the device has a network, and a ping whose completion is polled. A ping never sends a
// packet off the machine in our implementations: it answers from the device's state.
class IReachabilityService {
public:
    virtual ~IReachabilityService() = default;
    virtual NetworkReachability Reachability() const = 0;
    // Starts a ping to `address`; poll IsPingDone with the returned id (ids are never reused).
    virtual int32_t StartPing(const std::string& address) = 0;
    virtual bool IsPingDone(int32_t pingId) const = 0;

    // The installed service; a simulated, reachable one until the app installs another. The
    // installer keeps the service alive until it installs another one.
    static IReachabilityService& Current();
    static void Install(IReachabilityService* service);
};

}  // namespace Platform
