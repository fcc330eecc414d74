#pragma once
#include <cstdint>

namespace Platform {

// The time span of a leaderboard's scores.
enum class LeaderboardTimeScope : int32_t { Today = 0, Week = 1, AllTime = 2 };

}  // namespace Platform
