/*
 * Exit prompt that holds game time still while it is open. BindTemplate wires the close and no
 * buttons to ClosePopup and the yes button to ExitGame; EndEffect sets the time scale to 0, and
 * OnHide or OnScreenDestroy sets it back to 1, so a way out of the prompt has to pass through one
 * of those two.
 */
#include "game/ui/screens/ScreenMessageExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::MainScreen {

void ScreenMessageExit::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.BindOptional("closeButton", closeButton);
    binder.Bind("yesButton", yesButton);
    binder.Bind("noButton", noButton);
    binder.Value("openScreenAudioClip", openScreenAudioClip);

    // Without this, binding a second time would leave the earlier subscriptions in place and one
    // click would run its handler twice.
    _buttons.Clear();
    _buttons.Bind(*this, closeButton.Get(), &ScreenMessageExit::ClosePopup);
    _buttons.Bind(*this, noButton.Get(), &ScreenMessageExit::ClosePopup);
    _buttons.Bind(*this, yesButton.Get(), &ScreenMessageExit::ExitGame);
}

void ScreenMessageExit::ClosePopup() {
    PlayClick();
    // The controller does the hiding when it is awake; otherwise the screen hides itself.
    if (GUIController::IsAwake()) GUIController::Instance().HideScreen<ScreenMessageExit>();
    else Hide();
}

void ScreenMessageExit::ExitGame() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (runtime.App().Platform == "web") {
        Engine::Log::Info("The game runs in a browser tab, which only the player can close; the exit prompt closes instead");
        // ClosePopup plays the click itself, so this branch returns before the PlayClick below.
        ClosePopup();
        return;
    }
    PlayClick();
    runtime.RequestQuit();
}

void ScreenMessageExit::EndEffect() {
    Platform::ISoundService::Current().PlaySound(openScreenAudioClip);
    Engine::Runtime::Current().GetTime().SetTimeScale(0.0f);
}

void ScreenMessageExit::OnHide() { Engine::Runtime::Current().GetTime().SetTimeScale(1.0f); }

// The check on showed keeps the teardown of a closed prompt from changing a time scale set
// elsewhere.
void ScreenMessageExit::OnScreenDestroy() {
    // A prompt torn down while open (a scene switch) must not leave the game frozen.
    if (showed && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().GetTime().SetTimeScale(1.0f);
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
