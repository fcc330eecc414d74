#include "game/ui/screens/home/ScreenMessageExit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/data/DataManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/screens/home/ScreenRest.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::MainScreen {

void ScreenMessageExit::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.BindOptional("closeButton", closeButton);
    binder.Bind("yesButton", yesButton);
    binder.Bind("noButton", noButton);
    binder.Value("openScreenAudioClip", openScreenAudioClip);

    _buttons.Clear();
    _buttons.Bind(*this, closeButton.Get(), &ScreenMessageExit::ClosePopup);
    _buttons.Bind(*this, noButton.Get(), &ScreenMessageExit::ClosePopup);
    _buttons.Bind(*this, yesButton.Get(), &ScreenMessageExit::ExitGame);
}

void ScreenMessageExit::ClosePopup() {
    PlayClick();
    if (GUIController::IsAwake()) GUIController::Instance().HideScreen<ScreenMessageExit>();
    else Hide();
}

void ScreenMessageExit::ExitGame() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Whatever is pending is written now: a tab may be closed the next moment.
    if (Managers::DataSystem::DataManager::IsAwake()) Managers::DataSystem::DataManager::Instance().FlushPendingWrite();
    if (runtime.App().Platform == "web") {
        ClosePopup();
        // Started on the controller: the prompt hides (and may be removed) while the screen loads.
        if (GUIController::IsAwake()) GUIController::Instance().StartRoutine(ShowRest());
        return;
    }
    PlayClick();
    runtime.RequestQuit();
}

Engine::Task<void> ScreenMessageExit::ShowRest() {
    ScreenRest* rest = co_await GUIController::Instance().CreateScreen<ScreenRest>(ScreenRest::Address);
    if (!rest) co_return;  // the controller logged why; the game goes on under no prompt
    if (GUIController::IsAwake()) GUIController::Instance().ShowScreen(*rest, false);
}

void ScreenMessageExit::EndEffect() {
    Platform::ISoundService::Current().PlaySound(openScreenAudioClip);
    Engine::Runtime::Current().GetTime().SetTimeScale(0.0f);
}

void ScreenMessageExit::OnHide() { Engine::Runtime::Current().GetTime().SetTimeScale(1.0f); }

void ScreenMessageExit::OnScreenDestroy() {
    // A prompt torn down while open (a scene switch) must not leave the game frozen.
    if (showed && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().GetTime().SetTimeScale(1.0f);
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
