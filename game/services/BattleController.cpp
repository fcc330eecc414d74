/*
 * Keeps the stock of Battle tickets and its refill clock, and supplies the names of the player and
 * the opponent. The ticket count and the next due time are kept by DataManager; the parsed due
 * time and the flag that the clock runs are kept here. Init credits what was earned since the
 * stored wait began, Update then checks the clock, and GetTicket and SpendTicket start or stop it
 * as the stock leaves or reaches the cap. Init must come first, because the cap and the wait come
 * from its configuration.
 */
#include "game/services/BattleController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Culture.h"
#include "engine/time/WallClock.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/util/UtilityQX.h"

namespace Common::GameLogic::BattleSystem {

namespace {

using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;

// An empty text means that no wait is under way; ResetTime then begins a new one.
const std::string& StoredDueText() { return DataManager::Instance().PlayerData().BattleModeData.TimeNextGetTicket; }

}  // namespace

Engine::DateTime BattleController::Now() { return Engine::Runtime::Current().Wall().LocalNow(); }

// A wait of 90.5 seconds counts as 90. Validate's minimum of one second keeps the result at 1 or
// more, which matters because InitialTime divides by it.
double BattleController::WaitSec() const { return std::floor(static_cast<double>(_battleConfig.TimeWaitGetTicket())); }

std::string BattleController::FormatDueTime(Engine::DateTime time) { return Engine::Culture::Current().FormatDateTime(time); }

bool BattleController::TryParseDueTime(const std::string& text, Engine::DateTime& out) {
    return Engine::Culture::Current().TryParseDateTime(text, out);
}

void BattleController::OnEnable() {
    // The token test keeps a repeated enable from subscribing twice.
    if (_pauseToken.IsNull()) _pauseToken = Engine::Runtime::Current().PauseChanged.Subscribe(*this, &BattleController::OnPauseChanged);
}

void BattleController::OnDisable() {
    // The runtime may already be gone when the object is disabled, and then there is nothing to
    // unsubscribe from.
    if (!_pauseToken.IsNull() && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().PauseChanged.Unsubscribe(_pauseToken);
    _pauseToken = {};
}

void BattleController::Init(BattleConfig battleConfig, bool needGenerateNick) {
    _battleConfig = std::move(battleConfig);
    _isInit = true;
    UpdateNickName();
    DataManager& data = DataManager::Instance();
    // A save edited by hand (or written under a larger cap) may hold more than the cap allows.
    if (data.Tickets() > MaxTickets()) {
        Engine::Log::Warning(fmt::format("Tickets: {} held is above the cap of {}; keeping {}", data.Tickets(), MaxTickets(), MaxTickets()));
        // Adds no ticket; the call is made for its cap argument.
        data.AddTickets(0, MaxTickets());
    }
    const auto& range = _battleConfig.IDBotName();
    const int32_t storedId = data.PlayerData().BattleModeData.IdBot;
    // A stored id that is still in the range keeps the opponent's name across runs, unless the
    // caller asks for a new one. Both ends count as inside, as in GenerateBotName.
    if (needGenerateNick || storedId < range.first || storedId > range.second) _botName = GenerateBotName();
    else _botName = fmt::format(BotNameFormat, storedId);
    // Init may run again while the clock is going. With the flag still up, GetTicket would skip
    // ResetTime and the old due time would stay in place.
    _initialTimer = false;
    InitialTime();
}

std::string BattleController::UpdateNickName() {
    DataManager& data = DataManager::Instance();
    // The games service's name replaces the stored one once that service is signed in; this
    // build has none, so the name is the one made up for this player.
    if (data.GetNickName().empty()) {
        Engine::Random& rng = Engine::Runtime::Current().Rng();
        // Four draws of 0 to 9 each, since Range leaves out its upper end for whole numbers.
        data.SetNickName(fmt::format(NickNameFormat, rng.Range(0, 10), rng.Range(0, 10), rng.Range(0, 10), rng.Range(0, 10)));
    }
    return data.GetNickName();
}

std::string BattleController::GenerateBotName() {
    const auto& range = _battleConfig.IDBotName();
    std::vector<int32_t> ids;
    // Both ends belong to the range, so {0, 506} makes 507 ids.
    ids.reserve(static_cast<size_t>(range.second - range.first + 1));
    for (int32_t id = range.first; id <= range.second; ++id) ids.push_back(id);
    for (int i = 0; i < 5; ++i) UtilityQX::Shuffle(ids);
    // The id is stored, not the name; Init builds the name from it again.
    DataManager::Instance().SetIdNameBot(ids.front());
    return fmt::format(BotNameFormat, ids.front());
}

bool BattleController::IsMaxTickets() const { return DataManager::Instance().Tickets() >= MaxTickets(); }

bool BattleController::IsCanStartBattle() const { return DataManager::Instance().CheckForSpendTickets(1); }

std::chrono::milliseconds BattleController::TimeLeft() const {
    // A stopped clock reads as zero, and so does a due time that has passed but that Tick has not
    // handled yet.
    if (!_initialTimer) return std::chrono::milliseconds(0);
    const double left = std::max(0.0, _getTicketDateTime.SecondsSince(Now()));
    return std::chrono::milliseconds(static_cast<int64_t>(std::llround(left * 1000.0)));
}

// ---- the refill clock ----------------------------------------------------------------------------

void BattleController::InitialTime() {
    if (IsMaxTickets()) return;
    const std::string stored = StoredDueText();
    Engine::Log::Info("TimeNextTickets: " + stored);
    if (!stored.empty()) {
        Engine::DateTime due;
        if (!TryParseDueTime(stored, due)) {
            // Read with the device's current culture, which may not be the one that wrote it.
            Engine::Log::Warning("Tickets: the due time '" + stored + "' cannot be read; the wait starts again from now");
            DataManager::Instance().SetTimeNextGetTicket("");
        } else {
            const double waitSec = WaitSec();
            // Just the due time is stored, so the start of the wait is found by taking one wait
            // off. With a wait of 14400 s and a due time 20000 s ago, the wait began 34400 s ago,
            // and floor(34400 / 14400) gives 2 tickets.
            const Engine::DateTime begun = due.AddSeconds(-waitSec);
            const double elapsedSec = std::floor(Now().SecondsSince(begun));
            // A clock moved back before the wait began earns nothing (and never takes tickets away).
            const double earned = elapsedSec > 0 ? std::floor(elapsedSec / waitSec) : 0.0;
            if (earned > 0) {
                // Cleared before GetTicket, so that the ResetTime it leads to begins a full wait
                // from now. In the example above, the 5600 s left over are not carried into it.
                DataManager::Instance().SetTimeNextGetTicket("");
                Engine::Log::Error(fmt::format("AddTickets={}", static_cast<int64_t>(std::min(earned, 1e15))));
                // Far ahead the count would not fit; nothing beyond the cap is kept anyway.
                GetTicket(static_cast<int32_t>(std::min<double>(earned, MaxTickets())));
                // GetTicket has already restarted the clock or found the stock full, so ResetTime
                // below is not needed.
                return;
            }
        }
    }
    ResetTime();
}

void BattleController::ResetTime() {
    if (IsMaxTickets()) {
        if (GameManager::IsAwake()) GameManager::Instance().CancelNotificationAddTickets();
        return;
    }
    DataManager& data = DataManager::Instance();
    Engine::Log::Info("TimeNextTickets: " + StoredDueText());
    const Engine::DateTime now = Now();
    // Whole seconds: what the save keeps is what the clock counts to.
    const Engine::DateTime fullWait = Engine::DateTime::FromMilliseconds(now.AddSeconds(WaitSec()).Milliseconds() / 1000 * 1000);
    Engine::DateTime due;
    // Besides testing the text, this fills due for the branches below. Unreadable text is cleared
    // and so falls into the empty case.
    if (!StoredDueText().empty() && !TryParseDueTime(StoredDueText(), due)) {
        Engine::Log::Warning("Tickets: the due time '" + StoredDueText() + "' cannot be read; the wait starts again from now");
        data.SetTimeNextGetTicket("");
    }
    // Three cases: with no stored wait one begins, a due time too far ahead is pulled in, and any
    // other is kept, even one already past, which the next Tick pays out.
    if (StoredDueText().empty()) {
        data.SetTimeNextGetTicket(FormatDueTime(fullWait));
        if (GameManager::IsAwake()) GameManager::Instance().InitialNotificationAddTickets(fullWait);
        due = fullWait;
    } else if (due > fullWait.AddSeconds(1)) {
        // The clock was moved back since the wait began: never wait longer than one full wait.
        Engine::Log::Warning("Tickets: the next ticket was due " + due.ToIso() + ", more than one wait from now (the clock moved back); due " +
                             fullWait.ToIso() + " instead");
        data.SetTimeNextGetTicket(FormatDueTime(fullWait));
        if (GameManager::IsAwake()) GameManager::Instance().InitialNotificationAddTickets(fullWait);
        due = fullWait;
    } else if (GameManager::IsAwake()) {
        // A wait carried over from an earlier run: the start withdrew every reminder, this one's
        // included, so it is scheduled again (the same reminder, so a repeat replaces it).
        GameManager::Instance().InitialNotificationAddTickets(due);
    }
    _getTicketDateTime = due;
    // Raised last, once the due time is in place, because Update starts ticking as soon as the
    // flag is up.
    _initialTimer = true;
}

void BattleController::Update() {
    if (_initialTimer) Tick();
}

void BattleController::Tick() {
    const Engine::DateTime now = Now();
    const double leftSec = _getTicketDateTime.SecondsSince(now);
    if (leftSec > WaitSec() + 1.0) {
        // Moved back while running: ResetTime brings the due time to one full wait from now.
        ResetTime();
        return;
    }
    if (leftSec <= 0.0) {
        // The flag and the stored text go before GetTicket. With the flag up it would not call
        // ResetTime, and with the old text ResetTime would take up the expired due time again
        // instead of beginning a new wait.
        _initialTimer = false;
        DataManager::Instance().SetTimeNextGetTicket("");
        GetTicket(1);
        return;
    }
    const auto left = std::chrono::milliseconds(static_cast<int64_t>(std::llround(leftSec * 1000.0)));
    _getTicketListeners.Notify([&](IGetTicketListener& l) { l.OnTimerUpdate(left); });
}

void BattleController::StopClock() {
    _initialTimer = false;
    // Without this, the next ticket spent would resume the old due time instead of beginning a
    // fresh wait.
    DataManager::Instance().SetTimeNextGetTicket("");
}

void BattleController::NotifyMax(bool isMax) {
    _getTicketListeners.Notify([&](IGetTicketListener& l) { l.OnMaxTicket(isMax); });
}

void BattleController::GetTicket(int32_t addTicket) {
    DataManager::Instance().AddTickets(addTicket, MaxTickets());
    if (IsMaxTickets()) {
        NotifyMax(true);
        if (_initialTimer) {
            StopClock();
            if (GameManager::IsAwake()) GameManager::Instance().CancelNotificationAddTickets();
        }
        return;
    }
    NotifyMax(false);
    // A running clock is left alone, so a ticket gained in some other way does not restart the
    // current wait.
    if (!_initialTimer) ResetTime();
}

bool BattleController::SpendTicket(int32_t spendTicket) {
    // Listeners and clock are brought up to date below even when the spending is refused; the
    // result just goes back to the caller.
    const bool ok = DataManager::Instance().SpendTickets(spendTicket, MaxTickets());
    if (IsMaxTickets()) {
        NotifyMax(true);
        if (_initialTimer) StopClock();
        return ok;
    }
    NotifyMax(false);
    // With a cap of 3, going from 3 to 2 begins a wait, while going from 2 to 1 leaves the running
    // one as it is.
    if (!_initialTimer) ResetTime();
    return ok;
}

bool BattleController::StartBattle() {
    if (!SpendTicket(1)) return false;
    // Banked after the spending, so a refused start banks nothing. OnBattleRaceStarted clears the
    // mark; if the run ends before that, GiveBackUnplayedTicket finds it and returns the ticket.
    DataManager::Instance().BankBattleTicket();
    return true;
}

void BattleController::OnBattleRaceStarted() { DataManager::Instance().ClearBankedBattleTicket(); }

void BattleController::GiveBackUnplayedTicket() {
    if (!_isInit) throw std::logic_error("BattleController::GiveBackUnplayedTicket: call Init first (the cap comes from its configuration)");
    DataManager& data = DataManager::Instance();
    if (!data.HasBankedBattleTicket()) return;
    Engine::Log::Info("Tickets: the last battle entered was never raced (the run ended during the search or the loading); its ticket is given back");
    // Cleared before the ticket is added, so that a second call, even one made by a listener
    // GetTicket notifies, does not pay it again.
    data.ClearBankedBattleTicket();
    GetTicket(1);
}

void BattleController::OnPauseChanged(bool paused) {
    if (!_isInit || !GameManager::IsAwake()) return;
    if (paused) {
        // A reminder is asked for when at least one ticket is held. On return it is cancelled
        // whatever the count, as nothing here remembers whether one was set.
        if (DataManager::Instance().Tickets() >= 1) GameManager::Instance().InitialNotificationAllTickets();
    } else {
        GameManager::Instance().CancelNotificationAllTickets();
    }
}

void BattleController::OnLoadBattleMode() {
    // When Take returns false neither the load nor the event happens, so one event goes with each
    // load.
    if (!_loadBattle.Take()) return;
    GameManager& game = GameManager::Instance();
    game.ResetFastStart();
    game.LoadBattleMode();
    Common::BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send("LoadBattleMode");
}

}  // namespace Common::GameLogic::BattleSystem
