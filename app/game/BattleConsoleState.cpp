/*
 * Publishes battle state in two layers, looked up afresh at each request. The ticket controller
 * and the saved player data give the base fields; a level controller with rounds adds the race on
 * top. Readers must therefore expect the race keys to be missing, not null, when no race is
 * loaded.
 */
#include "app/game/BattleConsoleState.h"

#include "app/console/AutomationConsole.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "game/data/DataManager.h"
#include "game/modes/battle/FidgetBattleGame.h"
#include "game/modes/battle/LevelController.h"
#include "game/services/BattleController.h"

namespace App {

void RegisterBattleConsoleState(AutomationConsole& console) {
    console.AddStateProvider("battle", []() -> nlohmann::json {
        using Common::BaseLogic::Managers::DataSystem::DataManager;
        using Common::GameLogic::BattleSystem::BattleController;
        Engine::World& world = Engine::Runtime::Current().GetWorld();
        auto* tickets = world.FindObjectOfType<BattleController>();
        // A controller that exists but is not initialized also gives null, so half-prepared ticket
        // values are not reported.
        if (!tickets || !tickets->IsInitialized() || !DataManager::IsAwake()) return nullptr;
        const auto& battleData = DataManager::Instance().PlayerData().BattleModeData;
        // The two next-ticket fields are null unless the refill timer runs. The remaining time is
        // divided by 1000.0, not 1000, to keep the fraction: a count of 1500 gives 1.5 seconds.
        nlohmann::json state{{"tickets", battleData.Tickets},
                             {"cap", tickets->MaxTickets()},
                             {"refilling", tickets->IsTimerRunning()},
                             {"nextTicketDue", tickets->IsTimerRunning() ? nlohmann::json(tickets->GetTicketDateTime().ToIso()) : nlohmann::json()},
                             {"nextTicketInSec", tickets->IsTimerRunning() ? nlohmann::json(tickets->TimeLeft().count() / 1000.0) : nlohmann::json()},
                             {"won", battleData.CountCompleteBattle},
                             {"nickName", battleData.NickName},
                             {"opponentKey", tickets->BotName()}};
        auto* levels = world.FindObjectOfType<Common::GameLogic::BattleMode::LevelSystem::LevelController>();
        auto* game = world.FindObjectOfType<Common::GameLogic::BattleMode::MainSystem::FidgetBattleGame>();
        // A level controller without rounds has no race to describe yet, so only the ticket fields
        // are returned.
        if (!levels || levels->CountRound() <= 0) return state;
        state["opponentDifficulty"] = Common::GameLogic::BattleSystem::TypeDifficultyBotName(levels->BattleBot().TypeDifficultyBot());
        state["opponentRaceSec"] = levels->TimeBots();
        state["opponentTimeLeftSec"] = levels->BotTimeLeft();
        // An ended game overrides the bot's own running flag. Without a game object the flag is
        // reported as it is.
        state["opponentRunning"] = levels->IsBotRunning() && !(game && game->IsEndGame());
        state["roundsDone"] = levels->CurrentRound();
        state["roundsNeeded"] = levels->CountRound();
        state["targetsPressed"] = levels->CountItemKill();
        state["targetsNeeded"] = levels->CountItem();
        state["playerProgress"] = levels->PlayerProgress();
        state["opponentProgress"] = levels->BotProgress();
        state["reward"] = levels->GetRewardLevel;
        // Empty when there is no game object.
        state["result"] = game ? game->Result() : "";
        return state;
    });
}

}  // namespace App
