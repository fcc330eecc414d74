/*
 * Holds the countdown and text keys of the popup before a rewarded interstitial ad, as defaults
 * that Load overrides value by value.
 */
#pragma once
#include "game/ads/configs/TextLocalizationKeys.h"

namespace Engine {
class Resources;
}

namespace Ads::Configs {

struct RewardedInterstitialAdsConfig {
    static constexpr const char* ResourceName = "config/RewardedInterstitialAdsConfig";

    int PopupTimeToShow = 3;  // seconds of countdown before the ad
    TextLocalizationKeys PopupLocalizationKeys;

    static RewardedInterstitialAdsConfig Load(const Engine::Resources& resources);
};

}  // namespace Ads::Configs
