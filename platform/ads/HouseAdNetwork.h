#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "platform/ads/HouseAdConfig.h"
#include "platform/ads/IAdsService.h"

namespace Engine {
class World;
}

namespace Platform {

class HouseAdOverlay;

// The game's own ad network: it serves the game's own modes, boards and wallpapers, so a player
// can really watch, skip or close every format while no packet leaves the machine.
//
// - A load answers after the config's loadTimeSec of real time; a share fillFailRate of loads
//   (drawn from the run's seed) and every load of a format whose fill is switched off answer
//   "no fill".
// - A shown full-screen ad is an overlay above every screen (HouseAdOverlay, made in the running
//   world and kept across scene loads). Non-rewarded formats get their close button after
//   interstitialCloseAfterSec; a rewarded clip runs rewardedDurationSec and its close button,
//   always there, ends it as skipped before the end and as watched (reward first) after it.
// - The banner is drawn in the bottom zone, bannerHeightDp high.
// Tests and the console drive it through SetFill, Finish, Skip, Close and Fail.
class HouseAdNetwork final : public IAdsService {
public:
    static constexpr const char* NoFillError = "No fill";

    struct LoadedAd {
        int32_t id = 0;
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        int promoIndex = 0;
    };
    struct ShowingAd {
        LoadedAd ad;
        double elapsedSec = 0;
        bool rewardEarned = false;
        AdShowEvents events;
    };

    // Without a config the network reads "config/HouseAdNetwork" from the running game's content
    // when it is first used in a run.
    HouseAdNetwork();
    explicit HouseAdNetwork(HouseAdConfig config);
    ~HouseAdNetwork() override;
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    void Initialize(std::function<void()> onInitialized) override;
    void SetTestDevices(std::vector<std::string> deviceIds) override;
    void Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) override;
    bool CanShow(int32_t adId) const override;
    void Show(int32_t adId, AdShowEvents events) override;
    void Destroy(int32_t adId) override;
    void SetBannerVisible(int32_t adId, bool visible) override;
    float BannerHeightPixels(int32_t adId) const override;
    float ScreenDpi() const override { return _config.screenDpi; }
    // One pixel per canvas unit: the house network draws on the game's canvas.
    float ScreenPixelHeight() const override;

    // Advances loads and the ad on screen by real time; called by the overlay every frame.
    void Tick(double realDeltaSec);

    void SetFill(AdFormat format, bool fills) { _fills[static_cast<size_t>(format)] = fills; }
    bool Fills(AdFormat format) const { return _fills[static_cast<size_t>(format)]; }
    // Ends the ad on screen: watched to the end (a rewarded clip pays), skipped (no reward),
    // closed with its close button as a player would (refused while that button is not shown),
    // or broken off with an error. False with the reason when there is no such ad or way out.
    bool Finish(std::string& why);
    bool Skip(std::string& why);
    bool Close(std::string& why);
    bool Fail(const std::string& message, std::string& why);

    const std::optional<ShowingAd>& Showing() const { return _showing; }
    bool CloseButtonShown() const;
    double DurationOf(AdFormat format) const;
    const HouseAdConfig& Config() const { return _config; }
    int32_t VisibleBanner() const { return _bannerVisible ? _bannerId : 0; }
    const LoadedAd* Find(int32_t adId) const;
    nlohmann::json State() const;

private:
    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        double dueSec;
        LoadCallback callback;
    };

    void EnsureOverlay();
    void EndShowing(bool rewarded);

    HouseAdConfig _config;
    std::array<bool, 5> _fills{true, true, true, true, true};
    std::vector<std::string> _testDevices;
    std::vector<PendingLoad> _pending;
    std::vector<std::function<void()>> _initAnswers;
    std::map<int32_t, LoadedAd> _loaded;
    std::optional<ShowingAd> _showing;
    int32_t _nextId = 1;
    int _nextPromo = 0;
    int32_t _bannerId = 0;
    bool _bannerVisible = false;
    bool _initialized = false;
    bool _configGiven = false;
    double _nowSec = 0;
    Engine::Random _random;
    Engine::World* _world = nullptr;
    Engine::Handle<HouseAdOverlay> _overlay;
};

}  // namespace Platform
