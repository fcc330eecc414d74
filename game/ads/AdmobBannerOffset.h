#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/configs/BannerConfig.h"

namespace Engine {
class World;
class GameObject;
}

namespace Ads {

// Keeps the game's root panel clear of the banner: the panel is pulled up from the bottom by
// the banner zone, BackHeightMultiplier times the largest of the banner's height, the default
// zone (DefaultBannerDpi at the screen's density) and the controller's banner height; 0 once ads
// are disabled. Heights arrive through the ads controller's OnSetAdBannerHeight, in screen pixels.
class AdmobBannerOffset : public Engine::Component {
public:
    enum class ErrorType { CanvasIsNull = 0 };

    Configs::BannerConfig bannerConfig;

    // Puts the offset on a scene's root panel and the banner's background behind the zone.
    static AdmobBannerOffset& AddTo(Engine::GameObject& rootPanel);

    void SetRootSize(float bannerHeight);
    void OnBannerUpdated(float bannerHeight) { SetRootSize(bannerHeight); }
    void OnSafeAreaRefreshed(float safeAreaSize);
    void CalculateOffset(float bannerHeight);
    void ForceUpdateBannerZone();
    void SetSafeAreaSize(float size) { _sizeSafeArea = size; }
    float SizeSafeArea() const { return _sizeSafeArea; }
    static void ShowErrorMessage(ErrorType type);

    // The zone in layout units for a banner of `bannerHeight` pixels, as SetRootSize applies it.
    float ZoneFor(float bannerHeight) const;
    float Zone() const { return _zone; }
    // The default zone's height in screen pixels: DefaultBannerDpi at the screen's dpi, halves
    // rounded to even.
    float DefaultPixels() const;

    void Start() override;
    void OnDestroy() override;

private:
    float _adBannerHeight = 0.0f;
    float _sizeSafeArea = 0.0f;
    float _zone = 0.0f;
    Engine::SubscriptionToken _heightSubscription;
};

}  // namespace Ads
