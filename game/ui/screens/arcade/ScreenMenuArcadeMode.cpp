/*
 * Runs the arcade menu between its show and hide animations. BindTemplate closes the panels,
 * OnShow opens them and the start button after a short real-time delay, and HideAnimation closes
 * them again before reporting back. The blocking canvas group is switched off on show and on
 * during hide.
 */
#include "game/ui/screens/arcade/ScreenMenuArcadeMode.h"

#include "engine/core/GameObject.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MenuScreen {

void ScreenMenuArcadeMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    _panels.Bind(binder, "screen_menu_arcade_title_level", "screen_menu_arcade_title_record");
    binder.Bind("_playButton", _playButton);
    binder.BindOptional("_blockCanvasGroup", _blockCanvasGroup);
    binder.Bind("_startButtonAnimationObject", _startButtonAnimationObject);
    _buttons.Clear();
    _buttons.Bind(*this, _playButton.Get(), &ScreenMenuArcadeMode::PlayGame);
    _panels.Close();
}

void ScreenMenuArcadeMode::Init(int32_t currentLevel, int32_t record, int32_t time, int32_t countPart) {
    _panels.Init(currentLevel, record, time, countPart);
}

void ScreenMenuArcadeMode::InitAction(std::function<void()> onStartPlayAction, std::function<void()> onOpenMainModeAction) {
    OnStartPlayAction = std::move(onStartPlayAction);
    OnOpenMainModeAction = std::move(onOpenMainModeAction);
}

void ScreenMenuArcadeMode::PlayGame() {
    PlayClick();
    // Once per set-up: a second press finds nothing to call.
    if (const std::function<void()> play = std::move(OnStartPlayAction)) {
        // Cleared before the call, so that a callback which sets up the menu again through
        // InitAction does not lose its new action.
        OnStartPlayAction = nullptr;
        play();
    }
}

void ScreenMenuArcadeMode::OnOpenMainMode() {
    PlayClick();
    // Unlike the play action, this one is kept after use, so each press of back calls it again.
    if (OnOpenMainModeAction) OnOpenMainModeAction();
}

void ScreenMenuArcadeMode::BackButton() { OnOpenMainMode(); }

void ScreenMenuArcadeMode::HideStartButton() {
    if (auto* start = _startButtonAnimationObject.Get()) start->HideObject();
}

void ScreenMenuArcadeMode::OnShow() {
    AfterRealSecondsEvenIfHidden(ShowDelaySec, [this] { ShowAnimation(); });
}

void ScreenMenuArcadeMode::ShowAnimation() {
    if (Engine::CanvasGroup* block = _blockCanvasGroup.Get()) block->Owner().SetActive(false);
    if (auto* start = _startButtonAnimationObject.Get()) start->ShowObject();
    _panels.ShowAnimation();
}

void ScreenMenuArcadeMode::HideAnimation(std::function<void()> onEndAnimation) {
    if (Engine::CanvasGroup* block = _blockCanvasGroup.Get()) block->Owner().SetActive(true);
    _panels.HideAnimation();
    HideStartButton();
    // The wait is a fixed time, not tied to the tweens: 0.7 s leaves room for the panels' default
    // hide time of 0.25 s. The lambda owns the callback and does not touch the screen.
    AfterRealSecondsEvenIfHidden(HideEndSec, [end = std::move(onEndAnimation)] {
        if (end) end();
    });
}

}  // namespace Common::BaseLogic::UISystem::MenuScreen
