/*
 * Offers two exits from a lost level, restart and menu, through callbacks armed by Init. Using
 * either empties both, so a later press only plays the click. The menu button is hidden on binding
 * and on hide, and a routine started by OnShow reveals it.
 */
#include "game/ui/screens/arcade/ScreenFailArcadeMode.h"

#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void ScreenFailArcadeMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_restartButton", _restartButton);
    Engine::Handle<Engine::Button> menu;
    binder.Bind("_menuButton", menu);
    _menuButton.Set(menu.Get());
    _buttons.Clear();
    _buttons.Bind(*this, _restartButton.Get(), &ScreenFailArcadeMode::OnRestart);
    _buttons.Bind(*this, _menuButton.Get(), &ScreenFailArcadeMode::OnClose);
    _menuButton.Hide();
}

void ScreenFailArcadeMode::Init(std::function<void()> onRestartAction, std::function<void()> onMenuAction) {
    OnRestartAction = std::move(onRestartAction);
    OnMenuAction = std::move(onMenuAction);
    if (Engine::Button* restart = _restartButton.Get()) restart->SetInteractable(true);
}

void ScreenFailArcadeMode::OnRestart() {
    PlayClick();
    // The condition tests the local that took the callback over. Both members are cleared before
    // the call, so whatever the callback arms through Init survives.
    if (const std::function<void()> restart = std::move(OnRestartAction)) {
        OnRestartAction = nullptr;
        OnMenuAction = nullptr;  // one way out per Init
        restart();
    }
}

void ScreenFailArcadeMode::OnClose() {
    PlayClick();
    if (const std::function<void()> menu = std::move(OnMenuAction)) {
        OnMenuAction = nullptr;
        OnRestartAction = nullptr;
        menu();
    }
}

// Does not check whether the menu button is visible, so back works during the reveal delay.
void ScreenFailArcadeMode::BackButton() { OnClose(); }

void ScreenFailArcadeMode::OnShow() {
    StopRoutine(_revealRoutine);
    _revealRoutine = StartRoutine(_menuButton.Reveal());
}

void ScreenFailArcadeMode::OnHide() {
    StopRoutine(_revealRoutine);
    _menuButton.Hide();
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
