#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// The notice that a battle left mid-race is lost; its one button (or the device's back) goes
// back to the main mode.
class ScreenAutoFailBattleMode : public GUIScreen {
public:
    void InitAction(std::function<void()> onOpenMainModeAction) { OnOpenMainModeAction = std::move(onOpenMainModeAction); }

    void OnClose();
    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnOpenMainModeAction;

private:
    Engine::Handle<Engine::Button> _closeButton;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::BattleScreen
