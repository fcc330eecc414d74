/*
 * Takes the player from the menu to the opponent search and on to the battle, paid for by a ticket
 * or a watched video. SetUp has to come before WireScreens, which wires nothing while no battle
 * controller is set. The menu's Battle, the video and the information screen's ticket button check
 * CanEnter, take the one-shot _entered and end in ShowScreenLoadBattle. Once _entered is taken,
 * further entries are refused and closing a ticket screen no longer brings the menu back.
 */
#include "game/modes/classic/ClassicBattleEntry.h"

#include "game/data/DataManager.h"
#include "game/modes/shared/FlowCallback.h"
#include "game/modes/shared/FlowScreens.h"
#include "game/services/BattleController.h"
#include "game/ui/screens/home/ScreenFoundBot.h"
#include "game/ui/screens/home/ScreenInformationTickets.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenNotEnoughTickets.h"
#include "game/ui/screens/home/ScreenTop.h"

namespace Common::GameLogic::DefaultMode::MainSystem {

namespace {

using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::UISystem::MainScreen::ScreenFoundBot;
using BaseLogic::UISystem::MainScreen::ScreenInformationTickets;
using BaseLogic::UISystem::MainScreen::ScreenNotEnoughTickets;
using BaseLogic::UISystem::MenuScreen::ScreenMenu;
using BaseLogic::UISystem::MenuScreen::ScreenTop;
using Flow::FlowCallback;
using Flow::FlowScreens;

}  // namespace

void ClassicBattleEntry::SetUp(BattleSystem::BattleController* battleController, std::function<bool()> canEnter) {
    _battleController = battleController;
    _canEnter = std::move(canEnter);
}

void ClassicBattleEntry::WireScreens() {
    BattleSystem::BattleController* battle = Battle();
    if (!battle) return;
    const Engine::Handle<BattleSystem::BattleController> controller(battle);
    // The screens keep this callback after the method returns, so it holds a Handle and tests it
    // at each call instead of keeping the raw pointer.
    const auto changeListener = [controller](BaseLogic::Interface::IGetTicketListener* listener, bool isAdd) {
        if (controller) controller->ChangeGetTicketListener(listener, isAdd);
    };
    if (ScreenNotEnoughTickets* notEnough = FlowScreens::Found<ScreenNotEnoughTickets>())
        notEnough->Init(battle->MaxTickets(), FlowCallback::To(*this, &ClassicBattleEntry::CloseTicketScreens),
                        FlowCallback::To(*this, &ClassicBattleEntry::EnterByVideo));
    if (ScreenInformationTickets* information = FlowScreens::Found<ScreenInformationTickets>())
        information->Init(battle->IsMaxTickets(), battle->MaxTickets(), changeListener,
                          FlowCallback::To(*this, &ClassicBattleEntry::CloseTicketScreens), FlowCallback::To(*this, &ClassicBattleEntry::EnterByVideo),
                          FlowCallback::To(*this, &ClassicBattleEntry::EnterByTicketFromInformation));
    if (ScreenMenu* menu = FlowScreens::Found<ScreenMenu>()) menu->InitTicketTimer(battle->IsMaxTickets(), changeListener);
}

// The settings are hidden even when hideMenu is false. OnLoadBattleMode passes false when the menu
// is not showing, so no hide is forced on it then.
void ClassicBattleEntry::LeaveMenuFor(bool hideMenu) {
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideSettings();
    ScreenMenu* menu = FlowScreens::Found<ScreenMenu>();
    if (!menu || !hideMenu) return;
    menu->HideForceAnimation();
    FlowScreens::Hide(menu);
}

void ClassicBattleEntry::OnLoadBattleMode() {
    BattleSystem::BattleController* battle = Battle();
    if (!battle || !CanEnter()) return;
    // StartBattle spends the ticket, so a second tap has to be turned away by CanEnter before this
    // call. When it returns false, _entered stays free and the video offered below can still
    // enter.
    if (battle->StartBattle()) {
        _entered.Take();
        ScreenMenu* menu = FlowScreens::Found<ScreenMenu>();
        LeaveMenuFor(menu && menu->IsShowed());
        ShowScreenLoadBattle();
        return;
    }
    ScreenNotEnoughTickets* notEnough = FlowScreens::Found<ScreenNotEnoughTickets>();
    if (!notEnough) return;
    LeaveMenuFor(true);
    FlowScreens::Show(notEnough);
}

void ClassicBattleEntry::OpenTickets() {
    ScreenInformationTickets* information = FlowScreens::Found<ScreenInformationTickets>();
    if (!information || !CanEnter()) return;
    LeaveMenuFor(true);
    FlowScreens::Show(information);
}

void ClassicBattleEntry::CloseTicketScreens() {
    if (_entered.IsTaken()) return;
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowSettings();
    FlowScreens::Show(FlowScreens::Found<ScreenMenu>());
    FlowScreens::Hide(FlowScreens::Found<ScreenNotEnoughTickets>());
    FlowScreens::Hide(FlowScreens::Found<ScreenInformationTickets>());
}

void ClassicBattleEntry::EnterByVideo() {
    // A watched video stands in for the ticket of one battle; it adds none.
    if (!CanEnter()) return;
    // Taken before the search shows, so a repeated video callback or a tap on Battle during the
    // search fails CanEnter.
    _entered.Take();
    FlowScreens::Hide(FlowScreens::Found<ScreenNotEnoughTickets>());
    FlowScreens::Hide(FlowScreens::Found<ScreenInformationTickets>());
    ShowScreenLoadBattle();
}

void ClassicBattleEntry::EnterByTicketFromInformation() {
    BattleSystem::BattleController* battle = Battle();
    if (!battle || !CanEnter()) return;
    // Hidden before the ticket is tried, because either outcome puts another screen in its place:
    // the video offer or the search.
    FlowScreens::Hide(FlowScreens::Found<ScreenInformationTickets>());
    // The ticket is spent on the way in, like the menu's Battle; without one the video is offered.
    if (!battle->StartBattle()) {
        FlowScreens::Show(FlowScreens::Found<ScreenNotEnoughTickets>());
        return;
    }
    _entered.Take();
    ShowScreenLoadBattle();
}

void ClassicBattleEntry::ShowScreenLoadBattle() {
    BattleSystem::BattleController* battle = Battle();
    if (!battle) return;
    ScreenFoundBot* found = FlowScreens::Found<ScreenFoundBot>();
    // The ticket or video is already used up by now, so without a search screen the battle loads
    // at once instead of being dropped.
    if (!found) {
        battle->OnLoadBattleMode();
        return;
    }
    const Engine::Handle<BattleSystem::BattleController> controller(battle);
    found->Init(DataManager::Instance().GetNickName(), battle->BotName(), battle->WaitFakeTime(), [controller] {
        if (controller) controller->OnLoadBattleMode();
    });
    FlowScreens::Show(found);
}

}  // namespace Common::GameLogic::DefaultMode::MainSystem
