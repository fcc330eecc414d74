/*
 * Fills and animates the screen around a Classic level. Binding the template supplies the panels,
 * captions and durations; Init then writes the captions and shuts the panels, and showing the
 * screen opens them through the base class. The menu button and the device back share one exit,
 * guarded by the base's leaving flag.
 */
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::GameScreen {

namespace Tweens = Engine::Tweens;

namespace {
// Gives LevelText something that outlives the call to refer to when there is no label.
const std::string EmptyText;
}

void ScreenGameDefaultMode::BindTemplate(ScreenBinder& binder) {
    GameModeScreen::BindTemplate(binder);
    binder.Bind("_levelText", _levelText);
    binder.Value("_keyLevelText", _keyLevelText);
    Engine::Handle<Engine::Slider> timerSlider;
    // A template without a timer bar is accepted; the viewer then simply gets no slider.
    if (binder.BindOptional("_timerViewer", timerSlider)) _timerViewer.SetTimerSlider(timerSlider.Get());
    binder.Bind("_levelTextPanel", _levelTextPanel);
    binder.Value("_timeShowLevel", _timeShowLevel);
    binder.Value("_timeHideLevel", _timeHideLevel);
}

AddScoreEffect ScreenGameDefaultMode::Init(Engine::Transform* targetTransform, int32_t idLevel, bool isBlockBack, GameScreenServices services,
                                           std::function<void()> onMenuLoadAction) {
    // Uses the caption key read by BindTemplate, so the template has to be bound before Init.
    if (Engine::Label* text = _levelText.Get()) text->SetText(LocalizedWithNumber(_keyLevelText, idLevel));
    _isBlockBack = isBlockBack;
    // Where the device back may not leave the level, the menu button may not either.
    if (Engine::Button* menu = _menuButton.Get()) menu->Owner().SetActive(!isBlockBack);
    InitCommon(targetTransform, std::move(services), std::move(onMenuLoadAction));
    for (Engine::RectTransform* panel : {_scoreTextPanel.Get(), _levelTextPanel.Get()})
        if (panel) {
            // A tween left from an earlier show would go on writing the scale and reopen the panel
            // after it is set to 0.
            Tweens::Kill(panel);
            panel->SetLocalScale(Engine::Vector3(0.0f));
        }
    return AddScoreEffectCallback();
}

void ScreenGameDefaultMode::InitTimer() {
    // Classic levels have no time limit: the bar is shown empty and nothing feeds it.
    _timerViewer.Init(0.0f);
}

void ScreenGameDefaultMode::Update() {
    _timerViewer.UpdateTimer();
    GameModeScreen::Update();
}

void ScreenGameDefaultMode::OnShow() { ShowAnimation(); }

// The score panel goes second and so gets the overshoot; the hide passes the panels in reverse,
// each with its own hide time.
void ScreenGameDefaultMode::ShowAnimation() { OpenPanels(_levelTextPanel.Get(), _timeShowLevel, _scoreTextPanel.Get(), _timeShowScore); }

void ScreenGameDefaultMode::HideAnimation() { ClosePanels(_scoreTextPanel.Get(), _timeHideScore, _levelTextPanel.Get(), _timeHideLevel); }

void ScreenGameDefaultMode::OnMenu() {
    // One leave per level: a second press (or a back on the way out) must not leave again.
    if (_isLeaving) return;
    // Set before the callback runs, so a request made from inside it is already refused. No hide
    // animation starts here, so the flag has to be set by hand.
    _isLeaving = true;
    PlayClick();
    if (OnMenuLoadAction) OnMenuLoadAction();
}

// The block covers the device back only; OnMenu itself does not check it, which is why Init also
// hides the button.
void ScreenGameDefaultMode::BackButton() {
    if (_isBlockBack) return;
    OnMenu();
}

const std::string& ScreenGameDefaultMode::LevelText() const {
    const Engine::Label* text = _levelText.Get();
    return text ? text->Text() : EmptyText;
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
