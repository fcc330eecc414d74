#pragma once

namespace Engine {
class Resources;
}

namespace Ads::Configs {

struct AppOpenAdsConfig {
    static constexpr const char* ResourceName = "config/AppOpenAdsConfig";

    bool ShowOnStart = false;           // the first loaded ad is shown at once
    bool ShowOnAppStateChange = false;  // an ad on every return to the foreground

    static AppOpenAdsConfig Load(const Engine::Resources& resources);
};

}  // namespace Ads::Configs
