#include "game/ads/AdmobBannerOffset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AdmobBannerBack.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsStaticData.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

AdmobBannerOffset& AdmobBannerOffset::AddTo(Engine::GameObject& rootPanel) {
    const Configs::BannerConfig config = Configs::BannerConfig::Load(Engine::Runtime::Current().GetResources());
    auto& offset = rootPanel.AddComponent<AdmobBannerOffset>();
    offset.bannerConfig = config;
    // Under the screens' canvas, over the 3D scene: the zone's background.
    Engine::GameObject* backRoot = rootPanel.GetWorld().CreateUiObject("AdmobBannerBack");
    backRoot->GetRectTransform()->Stretch();
    backRoot->AddComponent<Engine::Canvas>().SetSortingOrder(Engine::Canvas::OrderOf(rootPanel) - 1);
    Engine::GameObject* picture = backRoot->CreateUiChild("bannerBack");
    auto* rect = picture->GetRectTransform();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    auto& image = picture->AddComponent<Engine::Image>();
    image.SetColor({0.30f, 0.20f, 0.42f, 1.0f});
    image.SetRaycastTarget(false);
    backRoot->SetActive(false);
    auto& back = backRoot->AddComponent<AdmobBannerBack>();
    back._config = config;
    back._bannerBack = Engine::Handle<Engine::Image>(&image);
    back.bannerOffset = &offset;
    backRoot->SetActive(true);
    return offset;
}

float AdmobBannerOffset::DefaultPixels() const {
    const float dpi = Platform::IAdsService::Current().ScreenDpi();
    return std::nearbyint(bannerConfig.DefaultBannerDpi * dpi / 160.0f);  // the default rounding mode: halves to even
}

float AdmobBannerOffset::ZoneFor(float bannerHeight) const {
    if (AdsStaticData::AdsDisabled()) return 0.0f;
    const float p = DefaultPixels();
    const AdmobController* controller = AdmobController::Instance();
    if (!controller) return p;
    const float m = std::max({bannerHeight, p, controller->AdBannerHeight()});
    const float canvasHeight = GetWorld().CanvasSize().y;
    const float pixelHeight = Platform::IAdsService::Current().ScreenPixelHeight();
    if (pixelHeight <= 0.0f) return m * bannerConfig.BackHeightMultiplier;
    return m / pixelHeight * canvasHeight * bannerConfig.BackHeightMultiplier;
}

void AdmobBannerOffset::SetRootSize(float bannerHeight) {
    Engine::RectTransform* rect = Owner().GetRectTransform();
    if (!rect) return;
    _zone = ZoneFor(bannerHeight);
    ApplyViewScale();
}

float AdmobBannerOffset::ViewScale() const {
    const float canvasHeight = GetWorld().CanvasSize().y;
    if (canvasHeight <= 0.0f) return 1.0f;
    return std::clamp((canvasHeight - _zone) / canvasHeight, MinViewScale, 1.0f);
}

void AdmobBannerOffset::ApplyViewScale() {
    // The panel keeps the whole reference layout: it is laid out over the canvas's height and a
    // width that, scaled by the view scale about its top left corner, spans the canvas exactly, so
    // it ends where the zone begins and edge-anchored controls keep to the screen's edges (and
    // those parked beyond an edge stay beyond it). The main camera's picture is scaled the same
    // way about the top centre, so every screen keeps its place beside the board.
    Engine::RectTransform* rect = Owner().GetRectTransform();
    const float scale = ViewScale();
    const Engine::Vector2 canvas = GetWorld().CanvasSize();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({canvas.x / scale, canvas.y});
    Owner().GetTransform().SetLocalScale({scale, scale, 1.0f});
    _appliedCanvas = canvas;
    if (Engine::Camera* camera = Engine::Camera::Main(GetWorld()); camera && camera->ViewScale() != scale) camera->SetViewScale(scale);
}

void AdmobBannerOffset::LateUpdate() {
    // The window may change shape, and a scene's camera may come after its canvas.
    const Engine::Camera* camera = Engine::Camera::Main(GetWorld());
    if ((camera && camera->ViewScale() != ViewScale()) || Owner().GetTransform().LocalScale().x != ViewScale() || GetWorld().CanvasSize() != _appliedCanvas)
        ApplyViewScale();
}

void AdmobBannerOffset::OnSafeAreaRefreshed(float safeAreaSize) {
    _sizeSafeArea = safeAreaSize;
    CalculateOffset(safeAreaSize);
    SetRootSize(_adBannerHeight);
    ForceUpdateBannerZone();
}

void AdmobBannerOffset::CalculateOffset(float bannerHeight) {
    const float pixelHeight = Platform::IAdsService::Current().ScreenPixelHeight();
    if (!Owner().GetRectTransform() || pixelHeight <= 0.0f) {
        ShowErrorMessage(ErrorType::CanvasIsNull);
        _adBannerHeight = bannerHeight;
        return;
    }
    _adBannerHeight = bannerHeight / pixelHeight * GetWorld().CanvasSize().y;
}

void AdmobBannerOffset::ForceUpdateBannerZone() {
    if (AdmobController* controller = AdmobController::Instance()) controller->ForceUpdateBannerZone(_adBannerHeight);
}

void AdmobBannerOffset::ShowErrorMessage(ErrorType type) {
    switch (type) {
        case ErrorType::CanvasIsNull: Engine::Log::Error("CANVAS NOT FOUND!"); return;
    }
    throw std::out_of_range("AdmobBannerOffset::ShowErrorMessage: unknown error type");
}

void AdmobBannerOffset::Start() {
    if (AdmobController* controller = AdmobController::Instance()) _heightSubscription = controller->OnSetAdBannerHeight.Subscribe(*this, &AdmobBannerOffset::OnBannerUpdated);
    SetRootSize(bannerConfig.DefaultBannerDpi);
}

void AdmobBannerOffset::OnDestroy() {
    if (AdmobController* controller = AdmobController::Instance()) controller->OnSetAdBannerHeight.Unsubscribe(_heightSubscription);
}

}  // namespace Ads
