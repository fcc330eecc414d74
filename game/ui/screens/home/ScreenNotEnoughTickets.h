#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/TicketVideo.h"

namespace Common::BaseLogic::UISystem::MainScreen {

// No ticket left for a battle: "0/cap", a rewarded video that stands in for a ticket for one
// battle (it adds none), and close.
class ScreenNotEnoughTickets : public GUIScreen {
public:
    void Init(int32_t maxTickets, std::function<void()> onCloseAction, std::function<void()> onGetTicketAction);

    void OnClose();
    void OnGetTicketAds();
    void BackButton() override { OnClose(); }
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnGetTicketAction;
    std::function<void()> OnCloseAction;
    bool IsWaitingVideo() const { return _video.IsWaiting(); }

private:
    Engine::Handle<Engine::Label> _ticketTicketsText;
    Engine::Handle<Engine::Button> _getAdsTicketsButton;
    Engine::Handle<Engine::Button> _closeButton;
    ButtonBindings _buttons;
    TicketVideo _video;
};

}  // namespace Common::BaseLogic::UISystem::MainScreen
