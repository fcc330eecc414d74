/*
 * Sends the player's total score to the main leaderboard and then decides whether the gain counts
 * towards the TopPlayer statistic. The two halves are independent: the report goes out even when
 * there is no achievements controller to supply the threshold.
 */
#include "game/services/TotalScoreReporter.h"

#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/services/AchievementsController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/LeaderboardNames.h"

namespace GameServices {

namespace {
int64_t& Last() {
    static int64_t last = -1;
    return last;
}
}  // namespace

int64_t TotalScoreReporter::LastReported() { return Last(); }

void TotalScoreReporter::ReportAfterGain() {
    using Common::BaseLogic::Managers::DataSystem::DataManager;
    if (!DataManager::IsAwake()) return;
    const int64_t total = DataManager::Instance().Score();
    // Recorded before the answer is known, so LastReported also returns a total whose report
    // failed.
    Last() = total;
    GameServiceManager::Instance().ReportScore(LeaderboardNames::Main, total, [](bool success) {
        Engine::Log::Info(std::string("Report progress is ") + (success ? "success" : "failed!"));
    });
    if (!AchievementsController::IsAwake()) return;
    AchievementsController& achievements = AchievementsController::Instance();
    const AchievementInfo* top = achievements.GetInfoAchievements(AchievementNames::TopPlayerX);
    // The threshold is inclusive, and each later gain at or above it counts again: with a
    // HelperValue of 1000, totals of 990, 1000 and 1010 add 0, 1 and 1.
    if (top && total >= top->HelperValue) DataManager::Instance().IncrementStatistic(StatisticValues::TopPlayer, 1);
}

}  // namespace GameServices
