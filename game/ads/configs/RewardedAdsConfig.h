#pragma once
#include <string>

namespace Engine {
class Resources;
}

namespace Ads::Configs {

// Localization keys of the toasts after a rewarded video; an empty key shows none.
struct RewardedAdsConfig {
    static constexpr const char* ResourceName = "config/RewardedAdsConfig";

    std::string MsgSkipped;
    std::string MsgError;

    static RewardedAdsConfig Load(const Engine::Resources& resources);
};

}  // namespace Ads::Configs
