/*
 * Plays a games service from memory: Auth builds the board, ReportScore enters the player on it
 * and LoadLeaderboard hands it out. All of them work on one shared board and its score objects, so
 * a later call changes what an earlier caller still holds. Auth has to run before the others,
 * because the other players' entries are null until then.
 */
#include "game/services/FakeService.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/services/GameServiceManager.h"

namespace GameServices {

void FakeService::Auth(std::function<void(bool)> onComplete, bool silent) {
    static_cast<void>(silent);
    Engine::Log::Info("Fake auth service!");
    fakeLeaderboard->currentMaxRange = 999;
    // Cleared first, so a repeated Auth rebuilds the 20 entries instead of adding 20 more. It also
    // drops the player's entry and resets the reported score.
    fakeLeaderboard->currentScores.clear();
    for (int32_t i = 0; i < UserCount; ++i) {
        auto score = std::make_shared<FakeScore>();
        // Points fall as ranks rise: i = 0 gets 20 points and rank 1, i = 19 gets 1 point and rank
        // 20.
        score->curValue = UserCount - i;
        score->currentRank = i + 1;
        score->currentUserId = std::to_string(i) + "st user. ";
        if (Engine::Runtime::Current().Rng().Value() < 0.5f) score->currentUserId += " bla bla bla bla bla";
        otherScores[static_cast<size_t>(i)] = score;
        fakeLeaderboard->currentScores.push_back(score);
    }
    // Until a score is reported the player has rank -1 and no entry in currentScores.
    fakeLeaderboard->userScore->currentRank = -1;
    fakeLeaderboard->userScore->curValue = 0;
    fakeLeaderboard->userScore->currentUserId = "ME";
    if (onComplete) onComplete(true);
}

Engine::Task<void> FakeService::ReportAchievementProgress(std::string achievementId, float percent) {
    static_cast<void>(percent);
    const IAchievement* found = nullptr;
    if (const IAchievementsController* registry = GameServiceManager::Instance().AchievementsController())
        registry->TryGetAchievement(achievementId, found);
    co_await Engine::NextFrame();
}

Engine::Task<void> FakeService::ActivateAchievement(std::string achievementId) {
    static_cast<void>(achievementId);
    co_await Engine::NextFrame();
}

Engine::Task<void> FakeService::LoadLeaderboard(std::string leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope scope,
                                                LeaderboardAnswer onComplete) {
    static_cast<void>(leaderboardGameId);
    static_cast<void>(maxRange);
    static_cast<void>(onlyFriends);
    static_cast<void>(scope);
    co_await Engine::RealSeconds(AnswerDelaySec);
    // The same board is the answer to every id, range and scope. It is read through this object
    // after the wait, so the service must outlive the delay.
    if (onComplete) onComplete(fakeLeaderboard, fakeLeaderboard->userScore);
}

Engine::Task<void> FakeService::ReportScore(std::string leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete) {
    static_cast<void>(leaderboardGameId);
    FakeScore& own = *fakeLeaderboard->userScore;
    // Rebuilt from the other players each time, so repeated reports leave one entry for the
    // player: 20 + 1 = 21. That entry goes last, whatever its rank.
    fakeLeaderboard->currentScores.assign(otherScores.begin(), otherScores.end());
    fakeLeaderboard->currentScores.push_back(fakeLeaderboard->userScore);
    // The highest rank (largest number) among those below the new score.
    int32_t rank = -1;
    for (const auto& other : otherScores)
        if (other && other->curValue < scores) rank = std::max(rank, other->currentRank);
    own.currentRank = rank;
    own.curValue = scores;
    own.currentUserId = "ME";
    // The board is already changed before this wait, so a leaderboard answered meanwhile shows the
    // new score.
    co_await Engine::RealSeconds(AnswerDelaySec);
    if (onComplete) onComplete(true);
}

Engine::Task<void> FakeService::GetScore(std::string leaderboardGameId, std::function<void(int64_t)> onComplete) {
    Leaderboard found;
    const ILeaderboardController* registry = GameServiceManager::Instance().LeaderboardController();
    if (!registry || !registry->TryGetLeaderboard(leaderboardGameId, found)) Engine::Log::Warning("Leaderboard not found");
    // The answer is 0 whether or not the leaderboard was found; the lookup decides just the
    // warning.
    if (onComplete) onComplete(0);
    // Nothing is awaited here, so this statement is what makes the function a coroutine and gives
    // it a Task to return.
    co_return;
}

}  // namespace GameServices
