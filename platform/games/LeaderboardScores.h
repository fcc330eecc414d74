#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/games/LeaderboardTimeScope.h"

namespace Platform {

// One row of a leaderboard as the games service sends it.
struct LeaderboardRow {
    std::string UserId;
    std::string UserName;
    int64_t Value = 0;
    int32_t Rank = -1;  // 1 is the top; -1: not ranked
    bool IsLocalUser = false;
};

// A page of a leaderboard: the rows asked for, from the top, and the local user's own row
// (absent when the user has no score in this time span).
struct LeaderboardScores {
    std::string LeaderboardId;
    LeaderboardTimeScope Scope = LeaderboardTimeScope::AllTime;
    std::vector<LeaderboardRow> Rows;
    std::optional<LeaderboardRow> LocalUserRow;
    int32_t PlayerCount = 0;  // everyone ranked in this time span
};

}  // namespace Platform
