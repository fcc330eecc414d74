#pragma once
#include <cstdint>

namespace GameServices {

// What every mode calls after the player's total score grew (once per gain, after
// DataManager::AddScore): the total goes to the main leaderboard at once (in the same frame; the
// answer is only logged, and a report that fails is made good at the next sign-in), and the
// TopPlayer statistic counts the gain when the total has reached the TopPlayerX threshold.
class TotalScoreReporter {
public:
    static void ReportAfterGain();
    // The score sent by the last report of this run (-1: none yet), for checks.
    static int64_t LastReported();
};

}  // namespace GameServices
