#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// Leave the race? Leaving forfeits the battle; closing (or the device's back) goes on racing.
// The opponent does not wait while it is open.
class ScreenExitBattleMode : public GUIScreen {
public:
    void InitAction(std::function<void()> onCloseAction, std::function<void()> onOpenMainModeAction);

    void OnExitMenu();
    void OnClose();
    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnOpenMainModeAction;
    std::function<void()> OnCloseAction;

private:
    Engine::Handle<Engine::Button> _closeButton;
    Engine::Handle<Engine::Button> _exitBattleButton;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::BattleScreen
