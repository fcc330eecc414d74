#pragma once
#include <array>
#include <memory>

#include "game/services/FakeLeaderboard.h"
#include "game/services/IGameService.h"

namespace GameServices {

// An offline games service with a made-up leaderboard of 20 other players, for tests: always
// signed in, answers after 2 s (leaderboard, score reports) or a frame (achievements).
class FakeService final : public IGameService {
public:
    static constexpr int32_t UserCount = 20;
    static constexpr double AnswerDelaySec = 2.0;

    void Auth(std::function<void(bool)> onComplete, bool silent) override;
    bool IsAuthenticated() const override { return true; }
    Engine::Task<void> ReportAchievementProgress(std::string achievementId, float percent) override;
    Engine::Task<void> ActivateAchievement(std::string achievementId) override;
    Engine::Task<void> LoadLeaderboard(std::string leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope scope,
                                       LeaderboardAnswer onComplete) override;
    Engine::Task<void> ReportScore(std::string leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete) override;
    Engine::Task<void> GetScore(std::string leaderboardGameId, std::function<void(int64_t)> onComplete) override;
    std::string UserName() const override { return "ME"; }

    const FakeLeaderboard& Board() const { return *fakeLeaderboard; }

private:
    std::shared_ptr<FakeLeaderboard> fakeLeaderboard = std::make_shared<FakeLeaderboard>();
    std::array<std::shared_ptr<FakeScore>, UserCount> otherScores{};
};

}  // namespace GameServices
