/*
 * Turns the two button clicks into the callbacks given to Init; what closes the screen or starts
 * the battle is left to those callbacks. BindTemplate has to run before Init, which skips the
 * ticket text while the label handle is empty.
 */
#include "game/ui/screens/home/ScreenNotEnoughTickets.h"

#include <fmt/format.h>

#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MainScreen {

void ScreenNotEnoughTickets::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Bind("_ticketTicketsText", _ticketTicketsText);
    binder.Bind("_getAdsTicketsButton", _getAdsTicketsButton);
    binder.Bind("_closeButton", _closeButton);
    _buttons.Clear();
    _buttons.Bind(*this, _getAdsTicketsButton.Get(), &ScreenNotEnoughTickets::OnGetTicketAds);
    _buttons.Bind(*this, _closeButton.Get(), &ScreenNotEnoughTickets::OnClose);
}

void ScreenNotEnoughTickets::Init(int32_t maxTickets, std::function<void()> onCloseAction, std::function<void()> onGetTicketAction) {
    // The 0 is fixed text, not a count that is read: a maxTickets of 5 gives "0/5".
    if (Engine::Label* text = _ticketTicketsText.Get()) text->SetText(fmt::format("0/{}", maxTickets));
    OnCloseAction = std::move(onCloseAction);
    OnGetTicketAction = std::move(onGetTicketAction);
}

void ScreenNotEnoughTickets::OnClose() {
    PlayClick();
    // While a video decides, the offer stays: its answer would otherwise land on a closed screen.
    if (_video.IsWaiting()) return;
    // Nothing here hides the screen, so with an empty callback the click only makes its sound.
    if (OnCloseAction) OnCloseAction();
}

void ScreenNotEnoughTickets::OnGetTicketAds() {
    PlayClick();
    // The lambda reads OnGetTicketAction when it runs, so a callback replaced by a later Init is
    // the one called.
    _video.Show(*this, [this] {
        if (OnGetTicketAction) OnGetTicketAction();
    });
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
