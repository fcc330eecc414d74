/*
 * Shows the ticket count and keeps a message button in step with it. Init takes the current count
 * from DataManager and registers for changes; each change sets a new target, which UpdateTickets
 * approaches frame by frame. The button follows the real count at once, not the number still
 * moving on the label.
 */
#include "game/ui/framework/TicketsViewer.h"

#include <fmt/format.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/DataManager.h"

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

using Common::BaseLogic::Managers::DataSystem::DataManager;

TicketsViewer::~TicketsViewer() { Release(); }

void TicketsViewer::SetTicketsText(Engine::Label* ticketsText) { _ticketsText = Engine::Handle<Engine::Label>(ticketsText); }

void TicketsViewer::SetOpenTicketMessageButton(Engine::Button* button, Engine::ObjectId owner) {
    _openTicketMessageButton = Engine::Handle<Engine::Button>(button);
    _owner = owner;
    // A newly set button has no subscription yet, so the next Init must wire it.
    _buttonWired = false;
}

void TicketsViewer::Init(int32_t maxTicket, std::function<void(int64_t)> onOpenTicketMessageAction) {
    OnOpenTicketMessageAction = std::move(onOpenTicketMessageAction);
    _maxTicket = maxTicket;
    DataManager& data = DataManager::Instance();
    _smoothIntChanger.Init(data.Tickets());
    ShowValue();
    // The flag keeps a repeated Init from subscribing twice, which would run the action twice per
    // click.
    if (Engine::Button* button = _openTicketMessageButton.Get(); button && !_buttonWired) {
        button->OnClick.Subscribe(_owner, [this] { OpenTicketMessage(); });
        _buttonWired = true;
    }
    CheckButton(data.Tickets());
    data.AddTicketsListener(this);
    _registered = true;
}

void TicketsViewer::UpdateTickets() {
    if (_smoothIntChanger.UpdateValue()) ShowValue();
}

void TicketsViewer::OnTicketsChange(int32_t newTicket, int32_t maxTicket) {
    _maxTicket = maxTicket;
    // Init makes the new count the shown value at once, so the label is redrawn here instead of in
    // UpdateTickets.
    if (_isFastCounter) {
        _smoothIntChanger.Init(newTicket);
        ShowValue();
    } else {
        _smoothIntChanger.SetNewValue(newTicket);
    }
    CheckButton(newTicket);
}

void TicketsViewer::CheckButton(int64_t ticket) {
    // With the only-zero option and an action set, 0 tickets enable the button and 3 disable it;
    // without an action it stays disabled.
    if (Engine::Button* button = _openTicketMessageButton.Get())
        button->SetInteractable(static_cast<bool>(OnOpenTicketMessageAction) && (!_isOnlyZeroButton || ticket <= 0));
}

void TicketsViewer::OpenTicketMessage() {
    if (_playClick) _playClick();
    if (OnOpenTicketMessageAction) OnOpenTicketMessageAction(DataManager::Instance().Tickets());
}

void TicketsViewer::Release() {
    // Lets the destructor call this again after the screen already has.
    if (!_registered) return;
    _registered = false;
    if (DataManager::IsAwake()) DataManager::Instance().RemoveTicketsListener(this);
}

void TicketsViewer::ShowValue() {
    if (Engine::Label* text = _ticketsText.Get()) text->SetText(fmt::format("{}/{}", _smoothIntChanger.CurValue(), _maxTicket));
}

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
