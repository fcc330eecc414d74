#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/AnimationObject.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/arcade/ArcadeLevelPanels.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

// The arcade menu: the level, the record, the level's seconds and its rounds as segments, and
// Play. Play starts the level once per set-up; back leaves for the main mode.
class ScreenMenuArcadeMode : public GUIScreen {
public:
    static constexpr double ShowDelaySec = 0.25;
    static constexpr double HideEndSec = 0.7;

    void Init(int32_t currentLevel, int32_t record, int32_t time, int32_t countPart);
    void InitAction(std::function<void()> onStartPlayAction, std::function<void()> onOpenMainModeAction);

    // Play: click, then OnStartPlayAction once (forgotten after).
    void PlayGame();
    void OnOpenMainMode();
    void BackButton() override;
    void HideStartButton();
    void ShowAnimation();
    // Blocks input, closes the panels and the start button, then onEndAnimation 0.7 s later.
    void HideAnimation(std::function<void()> onEndAnimation);

    void OnShow() override;
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnStartPlayAction;
    std::function<void()> OnOpenMainModeAction;

    const GameScreen::ArcadeLevelPanels& Panels() const { return _panels; }
    Engine::Button* PlayButton() const { return _playButton.Get(); }

private:
    Engine::Handle<Engine::Button> _playButton;
    GameScreen::ArcadeLevelPanels _panels;
    Engine::Handle<Engine::CanvasGroup> _blockCanvasGroup;
    Engine::Handle<MainScreen::GUIElements::AnimationObject> _startButtonAnimationObject;
    ButtonBindings _buttons;
};

}  // namespace Common::BaseLogic::UISystem::MenuScreen
