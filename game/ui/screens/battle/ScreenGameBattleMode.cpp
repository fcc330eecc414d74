/*
 * Shows two progress bars whose values come from outside. BindTemplate connects both viewers to
 * their nodes and shrinks the panels to nothing, Init sets names and markers, and InitAction hands
 * the viewers to the callbacks that register them as progress listeners. Update moves the bars
 * once Init has run. Showing and hiding scale the panels, and the blocking group is on from a hide
 * until the next show. OnScreenDestroy takes the listeners back.
 */
#include "game/ui/screens/battle/ScreenGameBattleMode.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/PartProgressUI.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

namespace Tweens = Engine::Tweens;
using GameScreen::GUIElements::PartProgressUI;

// A bar is the nodes "<prefix>Slider" (the bar, its fill "<prefix>Fill"), "<prefix>Parts" (the markers' row, optional),
// "<prefix>Glow" and "<prefix>Red" (canvas groups, optional).
void ScreenGameBattleMode::BindViewer(ScreenBinder& binder, ProgressViewer& viewer, const std::string& prefix) {
    Engine::Handle<Engine::Slider> slider;
    if (binder.Bind(prefix + "Slider", slider)) {
        // The bar is for display only; the player must not be able to drag it.
        slider->SetInteractable(false);
        Engine::Handle<Engine::GameObject> fill;
        // Set before the slider goes to the viewer, so the viewer gets a bar that already has its
        // fill.
        if (binder.BindOptional(prefix + "Fill", fill)) slider->SetFillRect(fill.Get());
        viewer.SetProgressSlider(slider.Get());
    }
    Engine::Handle<Engine::GameObject> parts;
    if (binder.BindOptional(prefix + "Parts", parts)) viewer.SetContent(parts.Get());
    viewer.SetPartTemplate(PartProgressUI::MarkerPrefab(22.0f));
    Engine::Handle<Engine::CanvasGroup> glow;
    if (binder.BindOptional(prefix + "Glow", glow)) viewer.SetEffectTransform(glow.Get());
    Engine::Handle<Engine::CanvasGroup> red;
    if (binder.BindOptional(prefix + "Red", red)) viewer.SetRedCanvasGroup(red.Get());
}

void ScreenGameBattleMode::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    BindViewer(binder, _progressPlayerViewer, "progressPlayer");
    BindViewer(binder, _progressBotViewer, "progressBot");
    binder.Bind("_botNameText", _botNameText);
    binder.Bind("_playerNameText", _playerNameText);
    binder.Bind("_blockCanvasGroup", _blockCanvasGroup);
    binder.Bind("_progressPlayerPanel", _progressPlayerPanel);
    binder.Value("_timeShowPlayerProgress", _timeShowPlayerProgress);
    binder.Value("_timeHidePlayerProgress", _timeHidePlayerProgress);
    binder.Bind("_progressBotPanel", _progressBotPanel);
    binder.Value("_timeShowBotProgress", _timeShowBotProgress);
    binder.Value("_timeHideBotProgress", _timeHideBotProgress);
    // Both panels start at scale 0, so they stay unseen until ShowAnimation or ShowForceAnimation
    // brings them to 1.
    for (Engine::RectTransform* panel : {_progressPlayerPanel.Get(), _progressBotPanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(0.0f));
    SetBlocked(false);
}

// Both bars get the same countPart, so their markers line up as the same rounds, and both start
// from 0.
void ScreenGameBattleMode::Init(const std::string& namePlayer, const std::string& nameBot, int32_t countPart) {
    if (Engine::Label* player = _playerNameText.Get()) player->SetText(namePlayer);
    if (Engine::Label* bot = _botNameText.Get()) bot->SetText(QTools::QLocalizationManager::Instance().GetLocalText(nameBot));
    _progressPlayerViewer.Init(0.0f);
    _progressPlayerViewer.InitPart(countPart);
    _progressBotViewer.Init(0.0f);
    _progressBotViewer.InitPart(countPart);
    // Lets Update start driving the viewers, which have no starting value or markers before this
    // point.
    _isInit = true;
}

// Stores the callbacks and registers both viewers at once. The stored listener callbacks are
// needed again in OnScreenDestroy, where they are called with false to undo this.
void ScreenGameBattleMode::InitAction(std::function<void()> onBackAction, ChangeProgressListener onChangeProgressPlayerListenerAction,
                                      ChangeProgressListener onChangeProgressBotListenerAction) {
    OnBackAction = std::move(onBackAction);
    OnChangeProgressPlayerListenerAction = std::move(onChangeProgressPlayerListenerAction);
    OnChangeProgressBotListenerAction = std::move(onChangeProgressBotListenerAction);
    // The pointer is to a member of this screen, so whoever keeps it must let it go before the
    // screen is destroyed.
    if (OnChangeProgressPlayerListenerAction) OnChangeProgressPlayerListenerAction(&_progressPlayerViewer, true);
    if (OnChangeProgressBotListenerAction) OnChangeProgressBotListenerAction(&_progressBotViewer, true);
}

void ScreenGameBattleMode::SetBlocked(bool blocked) {
    if (Engine::CanvasGroup* block = _blockCanvasGroup.Get()) {
        block->SetBlocksRaycasts(blocked);
        block->Owner().SetActive(blocked);
    }
}

// Called before each show or hide, so an unfinished scale tween does not pull a panel against the
// new target.
void ScreenGameBattleMode::StopPanelTweens() {
    for (Engine::RectTransform* panel : {_progressPlayerPanel.Get(), _progressBotPanel.Get()})
        if (panel) Tweens::Kill(panel);
}

void ScreenGameBattleMode::ShowAnimation() {
    SetBlocked(false);
    StopPanelTweens();
    Engine::RectTransform* player = _progressPlayerPanel.Get();
    if (!player) return;
    const Engine::Handle<ScreenGameBattleMode> self(this);
    // The opponent's panel grows only when the player's is done: with the default times 0.5 s and
    // then 0.25 s, 0.75 s in all. The handle guards against the screen going away in between.
    Tweens::DoScale(*player, 1.0f, _timeShowPlayerProgress).SetEase(Engine::Ease::OutBack).SetUpdate(true).OnComplete([self] {
        if (!self) return;
        if (Engine::RectTransform* bot = self->_progressBotPanel.Get())
            Tweens::DoScale(*bot, 1.0f, self->_timeShowBotProgress).SetEase(Engine::Ease::OutBack).SetUpdate(true);
    });
}

// The end state of ShowAnimation at once, for both panels and without tweens.
void ScreenGameBattleMode::ShowForceAnimation() {
    SetBlocked(false);
    StopPanelTweens();
    for (Engine::RectTransform* panel : {_progressPlayerPanel.Get(), _progressBotPanel.Get()})
        if (panel) panel->SetLocalScale(Engine::Vector3(1.0f));
}

// Unlike the show, both panels shrink together. Presses are blocked from the first frame and stay
// blocked until one of the show methods runs.
void ScreenGameBattleMode::HideAnimation() {
    SetBlocked(true);
    StopPanelTweens();
    if (Engine::RectTransform* player = _progressPlayerPanel.Get())
        Tweens::DoScale(*player, 0.0f, _timeHidePlayerProgress).SetEase(Engine::Ease::InBack).SetUpdate(true);
    if (Engine::RectTransform* bot = _progressBotPanel.Get())
        Tweens::DoScale(*bot, 0.0f, _timeHideBotProgress).SetEase(Engine::Ease::InBack).SetUpdate(true);
}

void ScreenGameBattleMode::BackButton() {
    PlayClick();
    if (OnBackAction) OnBackAction();
}

void ScreenGameBattleMode::Update() {
    if (!_isInit) return;
    _progressPlayerViewer.UpdateProgress();
    _progressBotViewer.UpdateProgress();
}

// The counterpart of InitAction: the same callbacks get false, with the pointer each viewer
// returns from OnDestroyProgress. It has to happen while the viewers, members of this screen,
// still exist.
void ScreenGameBattleMode::OnScreenDestroy() {
    if (OnChangeProgressPlayerListenerAction) OnChangeProgressPlayerListenerAction(_progressPlayerViewer.OnDestroyProgress(), false);
    if (OnChangeProgressBotListenerAction) OnChangeProgressBotListenerAction(_progressBotViewer.OnDestroyProgress(), false);
}

}  // namespace Common::BaseLogic::UISystem::BattleScreen
