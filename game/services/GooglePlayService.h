#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/services/IGameService.h"

namespace GameServices {

// The games service of the shipped game, over the platform's games service
// (Platform::IGamesPlatform). Reports for one achievement reach the service one after the other,
// in order (achievementsProcessing holds those in flight); reports for different achievements run
// side by side. Identifiers the registries do not know are dropped: achievement reports end, the
// leaderboard requests give no answer.
class GooglePlayService final : public IGameService {
public:
    void Auth(std::function<void(bool)> onComplete, bool silent) override;
    bool IsAuthenticated() const override;
    Engine::Task<void> ReportAchievementProgress(std::string achievementId, float percent) override;
    Engine::Task<void> ActivateAchievement(std::string achievementId) override;
    Engine::Task<void> LoadLeaderboard(std::string leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope scope,
                                       LeaderboardAnswer onComplete) override;
    Engine::Task<void> ReportScore(std::string leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete) override;
    Engine::Task<void> GetScore(std::string leaderboardGameId, std::function<void(int64_t)> onComplete) override;
    std::string UserName() const override;

    // Not part of IGameService and not called by the game: the service's list of achievements.
    void GetListAchievements(std::function<void(std::vector<std::pair<std::string, double>>)> result);

    const std::vector<std::string>& AchievementsProcessing() const { return achievementsProcessing; }

private:
    // One report of progress 0..100, after the earlier reports of the same achievement.
    Engine::Task<void> SendProgress(std::string achievementId, double value, bool activation);

    std::vector<std::string> achievementsProcessing;
    // Reports of one achievement take a ticket when they are made and go out in ticket order:
    // waiting only for "none in flight" would let a later report overtake an earlier one when
    // several wait at once.
    std::map<std::string, uint64_t> _nextTicket;
    std::map<std::string, uint64_t> _servingTicket;
};

}  // namespace GameServices
