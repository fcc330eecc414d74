#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/screens/ButtonBindings.h"
#include "game/ui/screens/TicketVideo.h"

namespace Common::BaseLogic::UISystem::BattleScreen {

// What the end screens of a battle offer: another battle for a ticket when one is held, else
// for a rewarded video (which spends no ticket and adds none), and the way back to the main mode.
// The tickets read "held/cap". Only the start that can be paid for is shown.
class BattleOfferScreen : public GUIScreen {
public:
    void Init(int32_t countTickets, int32_t maxTicket, const std::function<bool()>& onCanStartBattle, std::function<void()> onGetTicketAction,
              std::function<void()> onStartTicketAction, std::function<void()> onOpenMainModeAction);

    void OnStartForTicket();
    void OnGetTicketAds();
    void OnMenu();
    void BackButton() override { OnMenu(); }
    void BindTemplate(ScreenBinder& binder) override;

    std::function<void()> OnOpenMainModeAction;
    std::function<void()> OnGetTicketAction;
    std::function<void()> OnStartTicketAction;

    // The video start is the one offered (no ticket held).
    bool IsAdsRestart() const { return _isAdsRestart; }
    bool IsWaitingVideo() const { return _video.IsWaiting(); }

protected:
    Engine::Handle<Engine::Label> _countTicketsText;
    Engine::Handle<Engine::Button> _startForTicketButton;
    Engine::Handle<Engine::Button> _getAdsTicketsButton;
    Engine::Handle<Engine::Button> _menuButton;
    bool _isAdsRestart = false;

private:
    ButtonBindings _buttons;
    TicketVideo _video;
};

}  // namespace Common::BaseLogic::UISystem::BattleScreen
