/*
 * Stops the game's time in OnShow and starts it again in OnHide. Resume never touches the time
 * scale itself: it only asks for the hide.
 */
#include "game/ui/screens/home/ScreenRest.h"

#include "engine/core/Runtime.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::MainScreen {

void ScreenRest::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("resumeButton", resumeButton);
    binder.Value("buttonClickAudioClip", buttonClickAudioClip);
    _buttons.Clear();
    _buttons.Bind(*this, resumeButton.Get(), &ScreenRest::Resume);
}

void ScreenRest::Resume() {
    Platform::ISoundService::Current().PlaySound(buttonClickAudioClip);
    if (GUIController::IsAwake()) GUIController::Instance().HideScreen<ScreenRest>();
    else Hide();
}

void ScreenRest::OnShow() { Engine::Runtime::Current().GetTime().SetTimeScale(0.0f); }

// A fixed 1 rather than a remembered scale, so a 0 already in force when the screen opened is not
// brought back.
void ScreenRest::OnHide() { Engine::Runtime::Current().GetTime().SetTimeScale(1.0f); }

// The showed test keeps a hidden screen's teardown from changing a scale that another screen may
// have set.
void ScreenRest::OnScreenDestroy() {
    // Torn down while shown (a scene switch): the game must not stay frozen.
    if (showed && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().GetTime().SetTimeScale(1.0f);
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
