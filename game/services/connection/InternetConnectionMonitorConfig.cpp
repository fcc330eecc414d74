/*
 * Reads the monitor's settings from a JSON resource into a default-constructed config, one key at
 * a time.
 */
#include "game/services/connection/InternetConnectionMonitorConfig.h"

#include "game/ads/configs/AdsConfigFile.h"

namespace InternetConnectionMonitoring {

InternetConnectionMonitorConfig InternetConnectionMonitorConfig::Load(const Engine::Resources& resources) {
    using Ads::Configs::AdsConfigFile;
    InternetConnectionMonitorConfig config;
    const auto json = AdsConfigFile::Read(resources, ResourceName);
    AdsConfigFile::Take(json, ResourceName, "useInternetConnectionMonitoring", config.useInternetConnectionMonitoring);
    AdsConfigFile::Take(json, ResourceName, "showDebugLog", config.showDebugLog);
    AdsConfigFile::Take(json, ResourceName, "allowCarrierDataNetwork", config.allowCarrierDataNetwork);
    // The lower limit of 1 matters to the forced check, which gives no answer at all when its loop
    // makes no try.
    AdsConfigFile::Take(json, ResourceName, "maxTryCount", config.maxTryCount, 1, 100);
    AdsConfigFile::Take(json, ResourceName, "pingAddress", config.pingAddress);
    // Seconds that a single ping may take before the try counts as timed out.
    AdsConfigFile::Take(json, ResourceName, "pingWaitingTime", config.pingWaitingTime, 0.01f, 60.0f);
    // Seconds between two cycles of the continuous check, counted from the end of the last try.
    AdsConfigFile::Take(json, ResourceName, "checkGlobalCooldown", config.checkGlobalCooldown, 0.1f, 3600.0f);
    return config;
}

}  // namespace InternetConnectionMonitoring
