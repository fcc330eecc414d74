/*
 * Switches the ticket screen between a full and a waiting layout and forwards its buttons to
 * callbacks given in Init. The screen registers itself as a ticket listener through
 * OnChangeGetTicketListenerAction; OnTimerUpdate and OnMaxTicket then drive _isMaxTickets, and
 * ApplyLayout turns that flag into visible panels. Update polls the ticket viewer once Init has
 * set it up. OnScreenDestroy ends the registration.
 */
#include "game/ui/screens/home/ScreenInformationTickets.h"

#include "engine/core/GameObject.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/util/StringParser.h"

namespace Common::BaseLogic::UISystem::MainScreen {

void ScreenInformationTickets::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    Engine::Handle<Engine::Label> ticketsText;
    binder.Bind("_ticketsText", ticketsText);
    _ticketsViewer.SetTicketsText(ticketsText.Get());
    binder.Bind("_timerGetTicketsText", _timerGetTicketsText);
    binder.Bind("_maxTicketsPanel", _maxTicketsPanel);
    binder.Bind("_getTicketsPanel", _getTicketsPanel);
    binder.Bind("_getAdsTicketsButton", _getAdsTicketsButton);
    binder.Bind("_startForTicketButton", _startForTicketButton);
    binder.Bind("_closeButton", _closeButton);
    _buttons.Clear();
    _buttons.Bind(*this, _getAdsTicketsButton.Get(), &ScreenInformationTickets::OnGetTicketAds);
    _buttons.Bind(*this, _startForTicketButton.Get(), &ScreenInformationTickets::OnStartForTicket);
    _buttons.Bind(*this, _closeButton.Get(), &ScreenInformationTickets::OnClose);
}

void ScreenInformationTickets::Init(bool isMaxTicket, int32_t maxTickets, ChangeListener onChangeGetTicketListenerAction,
                                    std::function<void()> onCloseAction, std::function<void()> onGetTicketAction,
                                    std::function<void()> onStartTicketAction) {
    // The layout is settled before the registration below, so a notification that comes during it
    // is compared with the new state.
    _isMaxTickets = isMaxTicket;
    ApplyLayout();
    // On a repeated Init the screen leaves through the old callback before that is replaced;
    // otherwise the earlier registration would stay behind.
    if (OnChangeGetTicketListenerAction) OnChangeGetTicketListenerAction(this, false);
    OnChangeGetTicketListenerAction = std::move(onChangeGetTicketListenerAction);
    if (OnChangeGetTicketListenerAction) OnChangeGetTicketListenerAction(this, true);
    _ticketsViewer.Init(maxTickets, {});
    // Until this is set, Update leaves the viewer alone.
    _viewerInit = true;
    OnCloseAction = std::move(onCloseAction);
    OnGetTicketAction = std::move(onGetTicketAction);
    OnStartTicketAction = std::move(onStartTicketAction);
}

// The panels and buttons form two opposite sets, so exactly one layout shows for either value of
// the flag.
void ScreenInformationTickets::ApplyLayout() {
    if (Engine::GameObject* panel = _maxTicketsPanel.Get()) panel->SetActive(_isMaxTickets);
    if (Engine::Button* start = _startForTicketButton.Get()) start->Owner().SetActive(_isMaxTickets);
    if (Engine::GameObject* panel = _getTicketsPanel.Get()) panel->SetActive(!_isMaxTickets);
    if (Engine::Button* video = _getAdsTicketsButton.Get()) video->Owner().SetActive(!_isMaxTickets);
}

void ScreenInformationTickets::Update() {
    if (_viewerInit) _ticketsViewer.UpdateTickets();
}

void ScreenInformationTickets::OnTimerUpdate(std::chrono::milliseconds timeSpan) {
    if (Engine::Label* text = _timerGetTicketsText.Get()) text->SetText(StringParser::GetTimeString(timeSpan));
    // A tick of the refill clock means the cap has been left, so the full layout gives way even
    // without a separate notice.
    if (_isMaxTickets) OnMaxTicket(false);
}

void ScreenInformationTickets::OnMaxTicket(bool isMax) {
    // A repeated state changes nothing, which also makes the call from each timer tick cheap.
    if (isMax == _isMaxTickets) return;
    _isMaxTickets = isMax;
    ApplyLayout();
}

void ScreenInformationTickets::OnClose() {
    PlayClick();
    // While a video is awaited the press still clicks, but the screen stays open; the back button
    // comes through here too.
    if (_video.IsWaiting()) return;
    if (OnCloseAction) OnCloseAction();
}

void ScreenInformationTickets::OnGetTicketAds() {
    PlayClick();
    _video.Show(*this, [this] {
        if (OnGetTicketAction) OnGetTicketAction();
    });
}

void ScreenInformationTickets::OnStartForTicket() {
    PlayClick();
    if (_video.IsWaiting()) return;
    if (OnStartTicketAction) OnStartTicketAction();
}

void ScreenInformationTickets::OnScreenDestroy() {
    _ticketsViewer.Release();
    // The listener was registered as a raw pointer to this screen, so it has to be withdrawn
    // before the screen goes away.
    if (OnChangeGetTicketListenerAction) OnChangeGetTicketListenerAction(this, false);
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
