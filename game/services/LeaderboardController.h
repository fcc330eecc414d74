#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/core/Singleton.h"
#include "game/services/AchievementConfig.h"
#include "game/services/ILeaderboardController.h"

namespace GameServices {

// The leaderboard registry of the games-service facade: the game's leaderboard names to the
// service's identifiers, from the achievement configuration once it is set. Survives scene loads.
class LeaderboardController : public Utilities::Singleton<LeaderboardController>, public ILeaderboardController {
public:
    static constexpr const char* BuiltInGooglePlayServiceId = "pbMainBoardBuiltIn";  // 18 characters

    LeaderboardController();
    void Init(const AchievementConfig& config) { achievementsConfig = config; }
    bool TryGetLeaderboard(const std::string& leaderboardGameId, Leaderboard& found) const override;
    bool IsStarted() const { return _started; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Task<void> StartUp();

    std::map<std::string, Leaderboard> leaderboards;
    std::optional<AchievementConfig> achievementsConfig;
    bool _startRoutineBegun = false;
    bool _started = false;
};

}  // namespace GameServices
