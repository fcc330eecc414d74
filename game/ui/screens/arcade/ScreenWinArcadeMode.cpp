/*
 * Adds a new-record panel to the base win screen. Init passes the reward and callbacks to
 * ScreenWin and keeps the record, and ShowLeadingPanels fades the panel in after a wait when there
 * is a record. ResetLook puts the panel back to its hidden state.
 */
#include "game/ui/screens/arcade/ScreenWinArcadeMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/localization/QLocalizationManager.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::GameScreen {

void ScreenWinArcadeMode::BindTemplate(ScreenBinder& binder) {
    ScreenWin::BindTemplate(binder);
    binder.Bind("_newRecordText", _newRecordText);
    binder.Value("_newRecordKey", _newRecordKey);
    binder.Bind("_panelNewRecordCanvasGroup", _panelNewRecordCanvasGroup);
    binder.Value("_waitShowPanelNewRecordCanvasGroup", _waitShowPanelNewRecordCanvasGroup);
    binder.Value("_showPanelNewRecordCanvasGroup", _showPanelNewRecordCanvasGroup);
    // Comes after the binds, since it reaches the panel through its handle and skips it while that
    // is null.
    ResetLook();
}

void ScreenWinArcadeMode::ResetLook() {
    ScreenWin::ResetLook();
    if (Engine::CanvasGroup* group = _panelNewRecordCanvasGroup.Get()) {
        // A fade still running would overwrite the alpha set next, so it is killed first.
        Engine::Tweens::Kill(group);
        group->SetAlpha(0.0f);
        group->Owner().SetActive(false);
    }
}

void ScreenWinArcadeMode::Init(int64_t reward, int32_t newRecord, std::function<void()> onShowAction, std::function<void()> onNextAction,
                               std::function<void(int64_t)> onAddScoreAction) {
    ScreenWin::Init(reward, {.onShowAction = std::move(onShowAction),
                             .onNextAction = std::move(onNextAction),
                             .onAddScoreAction = std::move(onAddScoreAction)});
    _newRecord = newRecord;
    if (Engine::Label* text = _newRecordText.Get())
        text->SetText(StringParser::FormatFirstArgument(QTools::QLocalizationManager::Instance().GetLocalText(_newRecordKey), newRecord));
}

Engine::Task<void> ScreenWinArcadeMode::ShowLeadingPanels() {
    // Only -1 means no record. Init has formatted the text even then, but the panel is not faded
    // in.
    if (_newRecord == -1) co_return;
    co_await Engine::RealSeconds(_waitShowPanelNewRecordCanvasGroup);
    // The fade is not awaited, so this task ends without waiting for it to finish.
    FadeIn(_panelNewRecordCanvasGroup.Get(), _showPanelNewRecordCanvasGroup);
}

void ScreenWinArcadeMode::OnHide() { StopShowAndBar(); }

bool ScreenWinArcadeMode::IsNewRecordShown() const {
    const Engine::CanvasGroup* group = _panelNewRecordCanvasGroup.Get();
    // Tests the active flag, not the alpha, so a panel still fading in already counts as shown.
    return group && group->Owner().ActiveSelf();
}

std::string ScreenWinArcadeMode::NewRecordText() const { return _newRecordText ? _newRecordText->Text() : std::string(); }

}  // namespace Common::BaseLogic::UISystem::GameScreen
