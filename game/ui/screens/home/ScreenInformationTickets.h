#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/core/IGetTicketListener.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/TicketsViewer.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/TicketVideo.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// The tickets: the counter, and either "full" with a battle for a ticket, or the time to the next
// ticket with a battle for a rewarded video. It follows the refill clock as a ticket listener and
// switches between the two layouts when the cap is reached or left.
class ScreenInformationTickets : public GUIScreen, public Interface::IGetTicketListener {
public:
    using ChangeListener = std::function<void(Interface::IGetTicketListener*, bool)>;

    void Init(bool isMaxTicket, int32_t maxTickets, ChangeListener onChangeGetTicketListenerAction, std::function<void()> onCloseAction,
              std::function<void()> onGetTicketAction, std::function<void()> onStartTicketAction);

    void OnTimerUpdate(std::chrono::milliseconds timeSpan) override;
    void OnMaxTicket(bool isMax) override;

    void OnClose();
    void OnGetTicketAds();
    void OnStartForTicket();
    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;
    void Update() override;

    std::function<void()> OnGetTicketAction;
    std::function<void()> OnStartTicketAction;
    std::function<void()> OnCloseAction;
    ChangeListener OnChangeGetTicketListenerAction;

    bool IsMaxTicketsLayout() const { return _isMaxTickets; }
    const GameScreen::GUIElements::TicketsViewer& Tickets() const { return _ticketsViewer; }

protected:
    void OnScreenDestroy() override;

private:
    void ApplyLayout();

    GameScreen::GUIElements::TicketsViewer _ticketsViewer;
    Engine::Handle<Engine::Label> _timerGetTicketsText;
    Engine::Handle<Engine::GameObject> _maxTicketsPanel;
    Engine::Handle<Engine::GameObject> _getTicketsPanel;
    Engine::Handle<Engine::Button> _getAdsTicketsButton;
    Engine::Handle<Engine::Button> _startForTicketButton;
    Engine::Handle<Engine::Button> _closeButton;
    bool _isMaxTickets = false;
    bool _viewerInit = false;
    ButtonBindings _buttons;
    TicketVideo _video;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen
