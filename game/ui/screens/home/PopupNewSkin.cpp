/*
 * Fills the new-skin popup and handles its closing. BindTemplate has to run first, because the
 * other methods reach the images and sparkles through the handles it binds. Init and InitTexture
 * each drive their own image and leave the other one as it is.
 */
#include "game/ui/screens/home/PopupNewSkin.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/ads/AdmobController.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void PopupNewSkin::BindTemplate(ScreenBinder& binder) {
    GUIPopup::BindTemplate(binder);
    binder.BindOptional("_iconImage", _iconImage);
    binder.BindOptional("_iconRawImage", _iconRawImage);
    binder.Bind("_closeButton", _closeButton);
    binder.BindOptional("_newSkinSparkles", _sparkles);
    binder.Value("_sparkleCount", _sparkleCount);
    _buttons.Clear();
    _buttons.Bind(*this, _closeButton.Get(), &PopupNewSkin::OnClose);
}

void PopupNewSkin::Init(std::shared_ptr<Engine::Texture> icon) {
    Engine::Image* image = _iconImage.Get();
    if (!image) return;
    // The null test must come before the move on the next line, which empties icon.
    image->Owner().SetActive(icon != nullptr);
    image->SetTexture(std::move(icon));
}

void PopupNewSkin::InitTexture(std::shared_ptr<Engine::Texture> avatarTexture) {
    Engine::Image* image = _iconRawImage.Get();
    if (!image) return;
    image->Owner().SetActive(avatarTexture != nullptr);
    image->SetTexture(std::move(avatarTexture));
}

void PopupNewSkin::OnShow() {
    GUIPopup::OnShow();
    // A negative count from the template becomes 0.
    if (Engine::UiParticles* sparkles = _sparkles.Get()) sparkles->Burst(std::max(_sparkleCount, 0));
}

void PopupNewSkin::OnClose() {
    PlayClick();
    if (OnCloseAction) OnCloseAction();
    // The interstitial is requested after the close action has returned, and from here on no
    // member of the popup is used.
    if (Ads::AdmobController* ads = Ads::AdmobController::Instance()) ads->ShowInterstitial(Ads::InterstitialType::Interstitial);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
