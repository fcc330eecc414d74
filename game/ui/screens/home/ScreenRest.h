#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// Where the exit prompt's yes leads in a browser tab, which only the player can close: the game
// has saved, stands still (time scale 0) and covers everything under a calm card, until the
// resume button (or the device's back) hides it and the game runs again where it was.
class ScreenRest : public GUIScreen {
public:
    static constexpr const char* Address = "ScreenRest";

    // Click sound, then the controller hides the screen.
    void Resume();

    void BackButton() override { Resume(); }
    void OnShow() override;
    void OnHide() override;
    void BindTemplate(ScreenBinder& binder) override;

protected:
    void OnScreenDestroy() override;

private:
    Engine::Handle<Engine::Button> resumeButton;
    std::string buttonClickAudioClip;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen
