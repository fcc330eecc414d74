#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/arcade/ArcadeRevealButton.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// A lost arcade level: retry (from level 1) or back to the menu, each once per Init. The menu
// button appears a second after the screen; the device's back works as menu at once.
class ScreenFailArcadeMode : public GUIScreen {
public:
    void Init(std::function<void()> onRestartAction, std::function<void()> onMenuAction);
    void OnRestart();
    void OnClose();
    void BackButton() override;
    void OnShow() override;
    void OnHide() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnRestartAction;
    std::function<void()> OnMenuAction;

    Engine::Button* RestartButton() const { return _restartButton.Get(); }
    bool IsMenuButtonShown() const { return _menuButton.IsShown(); }

private:
    Engine::Handle<Engine::Button> _restartButton;
    ArcadeRevealButton _menuButton;
    ButtonBindings _buttons;
    Engine::RoutineHandle _revealRoutine;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
