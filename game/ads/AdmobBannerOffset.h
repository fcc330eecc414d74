#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Event.h"
#include "game/ads/configs/BannerConfig.h"

namespace Engine {
class World;
class GameObject;
}

namespace Ads {

// Keeps the game's root panel clear of the banner: the bottom banner zone is BackHeightMultiplier
// times the largest of the banner's height, the default zone (DefaultBannerDpi at the screen's
// density) and the controller's banner height; 0 once ads are disabled. The panel and the main
// camera's picture are scaled together so that they end where the zone begins, the panel still
// spanning the canvas's width: every screen keeps its whole layout and its place beside the board. Heights arrive
// through the ads controller's OnSetAdBannerHeight, in screen pixels.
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
    // The scale the panel and the camera's picture are drawn at: (canvas height - zone) / height.
    float ViewScale() const;
    static constexpr float MinViewScale = 0.5f;
    // The default zone's height in screen pixels: DefaultBannerDpi at the screen's dpi, halves
    // rounded to even.
    float DefaultPixels() const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyViewScale();

    float _adBannerHeight = 0.0f;
    float _sizeSafeArea = 0.0f;
    float _zone = 0.0f;
    Engine::Vector2 _appliedCanvas{0.0f};
    Engine::SubscriptionToken _heightSubscription;
};

}  // namespace Ads
