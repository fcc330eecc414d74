#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "game/core/IGetTicketListener.h"
#include "game/core/ListenerList.h"
#include "game/modes/shared/OneShot.h"
#include "game/services/BattleConfig.h"

namespace Common::GameLogic::BattleSystem {

// The tickets of Battle mode and the names of the two racers. Tickets refill one at a time on
// the device's wall clock up to the cap, also while the app is closed: the due time of the next
// ticket is kept in the save, and Init catches up what was earned meanwhile (the remainder of the
// elapsed time is dropped and a fresh full wait starts). The ticket-added reminder follows the
// due time; the tickets-full reminder is scheduled while the app is in the background with a
// ticket to play.
//
// The wall clock is the player's: it may be moved back or far ahead, and the stored text may not
// read back (another culture). None of that may stop the refill or break the counts: tickets stay
// within 0..cap (the data manager clamps), an unreadable due time restarts the wait, and a due
// time further away than one full wait is brought back to one full wait from now. Each case logs
// one line.
//
// One component per scene (the Classic scene and the battle scene); it lives with the scene.
class BattleController : public Engine::Component {
public:
    using IGetTicketListener = BaseLogic::Interface::IGetTicketListener;

    static constexpr const char* NickNameFormat = "PLAYER #{}{}{}{}";
    static constexpr const char* BotNameFormat = "nick_{}";

    void Init(BattleConfig battleConfig, bool needGenerateNick);

    // The player's name: the games service's when signed in, else the one made up once and saved.
    std::string UpdateNickName();
    // Draws a new opponent name number, stores it and returns its key "nick_<n>".
    std::string GenerateBotName();
    void GenerateNewBotName() { _botName = GenerateBotName(); }
    const std::string& BotName() const { return _botName; }
    float WaitFakeTime() const { return _battleConfig.WaitTime(); }
    int32_t MaxTickets() const { return _battleConfig.MaxTicket(); }
    bool IsMaxTickets() const;
    bool IsCanStartBattle() const;
    // Spends the entry ticket and keeps it in the save until the race starts (OnBattleRaceStarted);
    // false (nothing changed) without one.
    bool StartBattle();
    // The race of the battle entered has started: its ticket counts as played from here on (a
    // run ended mid-race forfeits it, as leaving does).
    void OnBattleRaceStarted();
    // The home scene, after Init: a ticket still kept belongs to a battle that was entered but
    // never raced (the run ended during the search or the battle scene's loading); it comes back,
    // once, within the cap.
    void GiveBackUnplayedTicket();
    bool SpendTicket(int32_t spendTicket);
    void GetTicket(int32_t addTicket);
    void InitialTime();
    void ResetTime();
    // Loads the battle scene, once per scene load: a second request (a late callback, a second
    // tap) does nothing.
    void OnLoadBattleMode();

    void AddGetTicketListener(IGetTicketListener* listener) { _getTicketListeners.Add(listener); }
    void RemoveGetTicketListener(IGetTicketListener* listener) { _getTicketListeners.Remove(listener); }
    void ChangeGetTicketListener(IGetTicketListener* listener, bool isAdd) {
        if (isAdd) AddGetTicketListener(listener);
        else RemoveGetTicketListener(listener);
    }

    // For the console and checks.
    const BattleConfig& Config() const { return _battleConfig; }
    bool IsTimerRunning() const { return _initialTimer; }
    Engine::DateTime GetTicketDateTime() const { return _getTicketDateTime; }
    // Time left to the next ticket; zero when no refill runs.
    std::chrono::milliseconds TimeLeft() const;
    bool IsInitialized() const { return _isInit; }

    // Text form of a due time as the save keeps it, and its reading back (the device's culture).
    static std::string FormatDueTime(Engine::DateTime time);
    static bool TryParseDueTime(const std::string& text, Engine::DateTime& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Tick();
    void StopClock();
    void NotifyMax(bool isMax);
    void OnPauseChanged(bool paused);
    static Engine::DateTime Now();
    double WaitSec() const;

    BattleConfig _battleConfig;
    std::string _keyBot;  // configured, unused
    std::string _botName;
    bool _initialTimer = false;
    Engine::DateTime _getTicketDateTime;
    Utilities::ListenerList<IGetTicketListener> _getTicketListeners;

    bool _isInit = false;
    Flow::OneShot _loadBattle;
    Engine::SubscriptionToken _pauseToken;
};

}  // namespace Common::GameLogic::BattleSystem
