#pragma once
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiParticles.h"
#include "game/ui/framework/GUIPopup.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Engine {
class Texture;
}

namespace Common::BaseLogic::UISystem::GameScreen {

// Announces an avatar won from the daily quests: its picture (a still icon, or the live avatar
// texture) on a card with a close button.
class PopupNewSkin : public GUIPopup {
public:
    void InitActions(std::function<void()> onCloseAction) { OnCloseAction = std::move(onCloseAction); }
    // A still picture in the icon image (when the template has one).
    void Init(std::shared_ptr<Engine::Texture> icon);
    // The live avatar picture in the raw image (when the template has one).
    void InitTexture(std::shared_ptr<Engine::Texture> avatarTexture);

    // Close button and back: click sound, then the close action.
    void OnClose();
    void BackButton() override { OnClose(); }
    // A burst of sparkles round the picture (when the template has them).
    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

private:
    std::function<void()> OnCloseAction;
    Engine::Handle<Engine::Image> _iconImage;
    Engine::Handle<Engine::Image> _iconRawImage;
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::UiParticles> _sparkles;
    int _sparkleCount = 60;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
