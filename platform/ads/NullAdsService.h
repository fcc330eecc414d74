#pragma once
#include "platform/ads/IAdsService.h"

namespace Platform {

// The network of a run that installed none: every load answers at once with an error, nothing
// is ever shown.
class NullAdsService final : public IAdsService {
public:
    static constexpr const char* NoNetworkError = "no ad network in this run";

    void Initialize(std::function<void()> onInitialized) override;
    void SetTestDevices(std::vector<std::string>) override {}
    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) override;
    bool CanShow(int32_t) const override { return false; }
    void Show(int32_t adId, AdShowEvents events) override;
    void Destroy(int32_t) override {}
    void SetBannerVisible(int32_t, bool) override {}
    float BannerHeightPixels(int32_t) const override { return 0.0f; }
    float ScreenDpi() const override { return 160.0f; }
    float ScreenPixelHeight() const override { return 1280.0f; }
};

}  // namespace Platform
