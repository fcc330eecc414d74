#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "game/core/ITicketsListener.h"
#include "game/util/SmoothInt64Changer.h"

namespace Engine {
class Button;
class Label;
}  // namespace Engine

namespace Common::BaseLogic::UISystem::GameScreen::GUIElements {

// The ticket counter "held/cap" of a screen, counting toward a new value (or jumping to it, when
// fast). A plain object owned by its screen, which calls Init, UpdateTickets every frame and
// Release when it goes away. The message button is optional; it works only when a message action
// is set (and, with `isOnlyZeroButton`, only at 0 tickets).
class TicketsViewer : public Interface::ITicketsListener {
public:
    TicketsViewer() = default;
    ~TicketsViewer() override;
    TicketsViewer(const TicketsViewer&) = delete;
    TicketsViewer& operator=(const TicketsViewer&) = delete;

    void SetTicketsText(Engine::Label* ticketsText);
    // `owner` (the screen that holds this viewer) owns the click subscription: no click reaches
    // the viewer once its screen is gone.
    void SetOpenTicketMessageButton(Engine::Button* button, Engine::ObjectId owner);
    void SetFastCounter(bool isFastCounter) { _isFastCounter = isFastCounter; }
    void SetOnlyZeroButton(bool isOnlyZeroButton) { _isOnlyZeroButton = isOnlyZeroButton; }
    void SetClickSound(std::function<void()> playClick) { _playClick = std::move(playClick); }

    void Init(int32_t maxTicket, std::function<void(int64_t)> onOpenTicketMessageAction);
    void UpdateTickets();
    void OnTicketsChange(int32_t newTicket, int32_t maxTicket) override;
    void CheckButton(int64_t ticket);
    void OpenTicketMessage();
    // Unregisters, but only while the data manager still exists (never creates one in teardown).
    void Release();

    int64_t ShownTickets() const { return _smoothIntChanger.CurValue(); }
    int32_t MaxTicket() const { return _maxTicket; }

private:
    void ShowValue();

    std::function<void(int64_t)> OnOpenTicketMessageAction;
    Engine::Handle<Engine::Button> _openTicketMessageButton;
    Engine::Handle<Engine::Label> _ticketsText;
    bool _isFastCounter = false;
    bool _isOnlyZeroButton = false;
    std::function<void()> _playClick;
    SmoothInt64Changer _smoothIntChanger;
    int32_t _maxTicket = 0;
    bool _registered = false;
    Engine::ObjectId _owner;
    bool _buttonWired = false;
};

}  // namespace Common::BaseLogic::UISystem::GameScreen::GUIElements
