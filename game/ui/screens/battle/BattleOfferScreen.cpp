/*
 * Offers the next battle through one of two start buttons, and a way out through a third.
 * BindTemplate wires the buttons to the handlers; Init then picks the start button and stores the
 * callbacks the handlers raise. The video object is the shared state: while it is waiting, the
 * ticket start and the way out still click but do nothing else.
 */
#include "game/ui/screens/battle/BattleOfferScreen.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

void BattleOfferScreen::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_countTicketsText", _countTicketsText);
    binder.Bind("_startForTicketButton", _startForTicketButton);
    binder.Bind("_getAdsTicketsButton", _getAdsTicketsButton);
    binder.Bind("_menuButton", _menuButton);
    // Cleared first, so binding a template again does not leave the earlier button bindings beside
    // the new ones.
    _buttons.Clear();
    _buttons.Bind(*this, _startForTicketButton.Get(), &BattleOfferScreen::OnStartForTicket);
    _buttons.Bind(*this, _getAdsTicketsButton.Get(), &BattleOfferScreen::OnGetTicketAds);
    _buttons.Bind(*this, _menuButton.Get(), &BattleOfferScreen::OnMenu);
}

void BattleOfferScreen::Init(int32_t countTickets, int32_t maxTicket, const std::function<bool()>& onCanStartBattle,
                             std::function<void()> onGetTicketAction, std::function<void()> onStartTicketAction,
                             std::function<void()> onOpenMainModeAction) {
    if (Engine::Label* text = _countTicketsText.Get()) text->SetText(fmt::format("{}/{}", countTickets, maxTicket));
    // A missing check counts as "cannot start", so the video button is offered. The check alone
    // decides, not countTickets, which is only shown as text.
    _isAdsRestart = !(onCanStartBattle && onCanStartBattle());
    if (Engine::Button* start = _startForTicketButton.Get()) start->Owner().SetActive(!_isAdsRestart);
    if (Engine::Button* video = _getAdsTicketsButton.Get()) video->Owner().SetActive(_isAdsRestart);
    OnGetTicketAction = std::move(onGetTicketAction);
    OnStartTicketAction = std::move(onStartTicketAction);
    OnOpenMainModeAction = std::move(onOpenMainModeAction);
}

void BattleOfferScreen::OnStartForTicket() {
    PlayClick();
    if (_video.IsWaiting()) return;
    if (OnStartTicketAction) OnStartTicketAction();
}

void BattleOfferScreen::OnGetTicketAds() {
    PlayClick();
    // The callback is read when the video reports back, not at the press, so one replaced by a
    // later Init is the one that runs.
    _video.Show(*this, [this] {
        if (OnGetTicketAction) OnGetTicketAction();
    });
}

void BattleOfferScreen::OnMenu() {
    PlayClick();
    // A video deciding would otherwise start a battle after the way out was taken.
    if (_video.IsWaiting()) return;
    if (OnOpenMainModeAction) OnOpenMainModeAction();
}

}  // namespace Common::BaseLogic::UISystem::BattleScreen
