#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// The yes/no prompt that quits the app. While it is open the game's time is stopped: the scale
// goes to 0 when its appear effect ends and back to 1 when it is hidden (1, not what it was:
// nothing else in the game pauses time under a prompt). No (or the device's back) is its one
// way to close; a close button is bound only when a template has one.
class ScreenMessageExit : public GUIScreen {
public:
    // Click sound, then the controller hides the prompt.
    void ClosePopup();
    // Saves and asks the runtime to end the run. On the web, where a page cannot close itself, it
    // saves, closes the prompt and shows the resting screen (ScreenRest) instead.
    void ExitGame();

    void BackButton() override { ClosePopup(); }
    void EndEffect() override;
    void OnHide() override;
    void BindTemplate(ScreenBinder& binder) override;

protected:
    void OnScreenDestroy() override;

private:
    static Engine::Task<void> ShowRest();

    Engine::Handle<Engine::Button> closeButton;
    Engine::Handle<Engine::Button> yesButton;
    Engine::Handle<Engine::Button> noButton;
    std::string openScreenAudioClip;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen
