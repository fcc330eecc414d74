/*
 * Adds a timed appearance to the battle offer. BindTemplate makes all three buttons' groups
 * transparent, and OnShow plays the sound and starts a routine that fades in the start chosen by
 * Init, then the way back. Init has to run before the routine's first wait ends, since the choice
 * is read there.
 */
#include "game/ui/screens/battle/ScreenFailBattleMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ui/framework/CanvasGroupFade.h"
#include "game/ui/framework/ScreenBinder.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

using GameScreen::GUIElements::CanvasGroupFade;

void ScreenFailBattleMode::BindTemplate(ScreenBinder& binder) {
    BattleOfferScreen::BindTemplate(binder);
    binder.Bind("_startForTicketCanvasGroup", _startForTicketCanvasGroup);
    binder.Bind("_getAdsTicketsCanvasGroup", _getAdsTicketsCanvasGroup);
    binder.Bind("_menuCanvasGroup", _menuCanvasGroup);
    binder.Value("_showAudioClip", _showAudioClip);
    // The way back is inactive as well as transparent, so it cannot be pressed before ShowRoutine
    // turns it on.
    if (Engine::CanvasGroup* menu = _menuCanvasGroup.Get()) {
        menu->SetAlpha(0.0f);
        menu->Owner().SetActive(false);
    }
    for (Engine::CanvasGroup* group : {_startForTicketCanvasGroup.Get(), _getAdsTicketsCanvasGroup.Get()})
        if (group) group->SetAlpha(0.0f);
}

void ScreenFailBattleMode::OnShow() {
    Platform::ISoundService::Current().PlaySound(_showAudioClip);
    // A repeated show replays the sound but does not start a second routine over the running one.
    if (Engine::Runtime::Current().Routines().IsRunning(_showRoutine)) return;
    _showRoutine = StartRoutine(ShowRoutine());
}

Engine::Task<void> ScreenFailBattleMode::ShowRoutine() {
    co_await Engine::NextFrame();
    co_await Engine::RealSeconds(StartDelaySec);
    if (Engine::CanvasGroup* offer = (_isAdsRestart ? _getAdsTicketsCanvasGroup : _startForTicketCanvasGroup).Get())
        CanvasGroupFade::To(*offer, 1.0f, FadeSec);
    // Counted from the start of the first fade, which is not awaited: that fade ends after 0.5 s,
    // and the way back starts 1.3 s later, about 1.9 s after the routine began.
    co_await Engine::RealSeconds(MenuDelaySec);
    if (Engine::CanvasGroup* menu = _menuCanvasGroup.Get()) {
        menu->Owner().SetActive(true);
        CanvasGroupFade::To(*menu, 1.0f, FadeSec);
    }
}

}  // namespace Common::BaseLogic::UISystem::BattleScreen
