#pragma once
#include <string>

namespace Engine {
class Resources;
}

namespace InternetConnectionMonitoring {

struct InternetConnectionMonitorConfig {
    static constexpr const char* ResourceName = "config/InternetConnectionMonitorConfig";

    bool useInternetConnectionMonitoring = false;
    bool showDebugLog = true;
    bool allowCarrierDataNetwork = true;
    int maxTryCount = 5;
    // The simulated ping answers from the machine's state; nothing is sent to this address.
    std::string pingAddress = "127.0.0.1";
    float pingWaitingTime = 2.0f;      // seconds of game time a ping may take
    float checkGlobalCooldown = 20.0f; // seconds of game time between monitor cycles

    static InternetConnectionMonitorConfig Load(const Engine::Resources& resources);
};

}  // namespace InternetConnectionMonitoring
