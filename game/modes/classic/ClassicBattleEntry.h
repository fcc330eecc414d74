#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modes/shared/OneShot.h"

namespace Common::GameLogic::BattleSystem {
class BattleController;
}

namespace Common::GameLogic::DefaultMode::MainSystem {

// The way from the home scene into a battle: the menu's Battle button and ticket button, the
// ticket screens (information, not enough) and the opponent search that ends in the battle scene.
// A battle is entered once per scene load: one ticket spent or one watched video, whatever is
// tapped twice or while the search runs; nothing is entered once the scene is leaving otherwise.
class ClassicBattleEntry : public Engine::Component {
public:
    // `canEnter` answers false once the scene has begun a game or a leave of its own.
    void SetUp(BattleSystem::BattleController* battleController, std::function<bool()> canEnter);
    // Gives the ticket screens and the menu's ticket timer their callbacks (after the screens exist).
    void WireScreens();

    // The menu's Battle: spends a ticket and searches an opponent, or offers the video.
    void OnLoadBattleMode();
    // The menu's ticket button.
    void OpenTickets();
    void ShowScreenLoadBattle();

    bool IsEntered() const { return _entered.IsTaken(); }

private:
    BattleSystem::BattleController* Battle() const { return _battleController.Get(); }
    bool CanEnter() const { return !_entered.IsTaken() && (!_canEnter || _canEnter()); }
    void LeaveMenuFor(bool hideMenu);
    void CloseTicketScreens();
    void EnterByVideo();
    void EnterByTicketFromInformation();

    Engine::Handle<BattleSystem::BattleController> _battleController;
    std::function<bool()> _canEnter;
    Flow::OneShot _entered;
};

}  // namespace Common::GameLogic::DefaultMode::MainSystem
