#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"  // before Button.h, whose inline setter needs the whole type
#include "engine/ui/Button.h"

namespace Common::BaseLogic::UISystem::GameScreen {

// A secondary button (the fail screen's menu, the extra-time popup's close) that appears one
// second after its screen: it scales in over half a second (OutBack, real time). Its routine
// belongs to the screen that starts it.
class ArcadeRevealButton {
public:
    static constexpr double RevealAfterSec = 1.0;
    static constexpr float ScaleInSec = 0.5f;

    void Set(Engine::Button* button) { _button = Engine::Handle<Engine::Button>(button); }
    Engine::Button* Get() const { return _button.Get(); }
    void Hide();
    bool IsShown() const;
    // The routine to start on the screen: waits, then reveals the button.
    Engine::Task<void> Reveal();

private:
    Engine::Handle<Engine::Button> _button;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
