/*
 * Publishes a snapshot of the arcade level, read from the running scene and the saved player data
 * at each request. Nothing is cached, so a scene change shows up in the next request.
 */
#include "app/game/ArcadeConsoleState.h"

#include <algorithm>

#include "app/console/AutomationConsole.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/modes/arcade/FidgetArcadeGame.h"
#include "game/modes/arcade/LevelController.h"

namespace App {

void RegisterArcadeConsoleState(AutomationConsole& console) {
    console.AddStateProvider("arcade", []() -> nlohmann::json {
        using Common::BaseLogic::Managers::DataSystem::DataManager;
        Engine::World& world = Engine::Runtime::Current().GetWorld();
        auto* levels = world.FindObjectOfType<Common::GameLogic::ArcadeMode::LevelSystem::LevelController>();
        // Both sources are required; the game object below is optional, and its two flags are
        // false without it.
        if (!levels || !DataManager::IsAwake()) return nullptr;
        const DataManager& data = DataManager::Instance();
        auto* game = world.FindObjectOfType<Common::GameLogic::ArcadeMode::MainSystem::FidgetArcadeGame>();
        // Levels are widened before the 1 is added, so the sum cannot overflow an int. The round
        // is capped: after the last of 3 rounds, min(3 + 1, 3) still shows 3, and with no rounds
        // it shows 1.
        return {{"level", static_cast<int64_t>(data.LastArcadeLevel()) + 1},
                {"record", static_cast<int64_t>(data.RecordArcadeLevel()) + 1},
                {"round", std::min(levels->CurrentRound() + 1, std::max(levels->CountRound(), 1))},
                {"rounds", levels->CountRound()},
                {"targetsPressed", levels->CountItemKill()},
                {"targetsNeeded", levels->CountItem()},
                {"countdownLeft", std::max(levels->TimeLeft(), 0.0f)},
                {"timeLevel", levels->TimeLevel()},
                {"boardType", levels->CurrentFidgetType()},
                {"spinning", levels->IsSpinning()},
                {"ended", game && game->IsEndGame()},
                {"extraTimeOffered", game && game->IsShowedAddTime()}};
    });
}

}  // namespace App
