#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "game/services/ILeaderboard.h"

namespace GameServices {

// One games-service implementation behind GameServiceManager. The routines are run by the
// manager between frames and answer through their callbacks.
class IGameService {
public:
    using LeaderboardAnswer = std::function<void(std::shared_ptr<ILeaderboard>, std::shared_ptr<IScore>)>;

    virtual ~IGameService() = default;
    virtual void Auth(std::function<void(bool)> onComplete, bool silent) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual Engine::Task<void> ReportAchievementProgress(std::string achievementId, float percent) = 0;
    virtual Engine::Task<void> ActivateAchievement(std::string achievementId) = 0;
    virtual Engine::Task<void> LoadLeaderboard(std::string leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope scope,
                                               LeaderboardAnswer onComplete) = 0;
    virtual Engine::Task<void> ReportScore(std::string leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete) = 0;
    virtual Engine::Task<void> GetScore(std::string leaderboardGameId, std::function<void(int64_t)> onComplete) = 0;
    // The local user's name while signed in, else empty.
    virtual std::string UserName() const = 0;
};

}  // namespace GameServices
