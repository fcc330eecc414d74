#pragma once

namespace Engine {
class Resources;
}

namespace Ads::Configs {

struct BannerConfig {
    static constexpr const char* ResourceName = "config/BannerConfig";

    float DefaultBannerDpi = 50.0f;       // banner height in density-independent units before one exists
    float BackHeightMultiplier = 1.15f;   // reserved zone over banner height

    static BannerConfig Load(const Engine::Resources& resources);
};

}  // namespace Ads::Configs
