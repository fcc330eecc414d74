/*
 * Wires two buttons to two handlers, each of which plays the click and then raises its own stored
 * callback. The screen decides nothing itself: what closing or leaving does lies in the callbacks
 * given to InitAction.
 */
#include "game/ui/screens/battle/ScreenExitBattleMode.h"

#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

void ScreenExitBattleMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_closeButton", _closeButton);
    binder.Bind("_exitBattleButton", _exitBattleButton);
    _buttons.Clear();
    _buttons.Bind(*this, _closeButton.Get(), &ScreenExitBattleMode::OnClose);
    _buttons.Bind(*this, _exitBattleButton.Get(), &ScreenExitBattleMode::OnExitMenu);
}

// Replaces both callbacks together; an empty one leaves its button with just the click.
void ScreenExitBattleMode::InitAction(std::function<void()> onCloseAction, std::function<void()> onOpenMainModeAction) {
    OnCloseAction = std::move(onCloseAction);
    OnOpenMainModeAction = std::move(onOpenMainModeAction);
}

void ScreenExitBattleMode::OnExitMenu() {
    PlayClick();
    if (OnOpenMainModeAction) OnOpenMainModeAction();
}

void ScreenExitBattleMode::OnClose() {
    PlayClick();
    if (OnCloseAction) OnCloseAction();
}

}  // namespace Common::BaseLogic::UISystem::BattleScreen
