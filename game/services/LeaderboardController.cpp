/*
 * Answers leaderboard lookups from a built-in entry until the configured one takes its place. The
 * constructor fills the map, the first enable starts StartUp, and that routine waits for Init to
 * supply the configuration, then swaps in a new map.
 */
#include "game/services/LeaderboardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/services/LeaderboardNames.h"

namespace GameServices {

LeaderboardController::LeaderboardController() {
    leaderboards[LeaderboardNames::Main] = Leaderboard{BuiltInGooglePlayServiceId, "fidget_leaderbord", nullptr};
}

void LeaderboardController::Awake() { GetWorld().MarkPersistent(&Owner()); }

void LeaderboardController::OnEnable() {
    Singleton::OnEnable();
    // The flag is not reset on disable, so enabling the component again does not start a second
    // wait.
    if (_startRoutineBegun) return;
    _startRoutineBegun = true;
    StartRoutine(StartUp());
}

Engine::Task<void> LeaderboardController::StartUp() {
    co_await Engine::NextFrame();
    co_await Engine::Until([this] { return achievementsConfig.has_value(); });
    std::map<std::string, Leaderboard> configured;
    configured[LeaderboardNames::Main] =
        Leaderboard{achievementsConfig->KeyLeadBoardGooglePlayServiceId, achievementsConfig->KeyLeadBoardGameCenterServiceId, nullptr};
    leaderboards = std::move(configured);
    _started = true;
    Engine::Log::Info("Leaderboard controller started!");
}

bool LeaderboardController::TryGetLeaderboard(const std::string& leaderboardGameId, Leaderboard& found) const {
    // Cleared first, so after a miss `found` holds empty identifiers instead of the caller's
    // earlier contents.
    found = Leaderboard();
    if (leaderboards.empty()) return false;
    const auto it = leaderboards.find(leaderboardGameId);
    if (it == leaderboards.end()) return false;
    found = it->second;
    return true;
}

}  // namespace GameServices
