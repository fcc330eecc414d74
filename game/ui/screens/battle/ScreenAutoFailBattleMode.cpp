/*
 * Wires the close button to one handler, which clicks and then raises the callback given through
 * InitAction, or only clicks when none is set.
 */
#include "game/ui/screens/battle/ScreenAutoFailBattleMode.h"

#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

void ScreenAutoFailBattleMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_closeButton", _closeButton);
    _buttons.Clear();
    _buttons.Bind(*this, _closeButton.Get(), &ScreenAutoFailBattleMode::OnClose);
}

void ScreenAutoFailBattleMode::OnClose() {
    PlayClick();
    if (OnOpenMainModeAction) OnOpenMainModeAction();
}

}  // namespace Common::BaseLogic::UISystem::BattleScreen
