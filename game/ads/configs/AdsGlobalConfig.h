#pragma once
#include "game/ads/configs/AdmobIdsProperty.h"

namespace Engine {
class Resources;
}

namespace Ads::Configs {

struct AdsGlobalConfig {
    static constexpr const char* ResourceName = "config/AdsGlobalConfig";

    bool InitializeOnStart = false;
    float TimeBetweenAds = 20.0f;  // seconds of game time after the last ad
    AdmobIdsProperty AndroidIds;
    AdmobIdsProperty IOSProperty;  // kept for the other mobile platform; the game does not read it

    static AdsGlobalConfig Load(const Engine::Resources& resources);
};

}  // namespace Ads::Configs
