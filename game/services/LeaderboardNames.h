#pragma once

namespace GameServices {

// The game's leaderboards: one, of the total score.
struct LeaderboardNames {
    static constexpr const char* Main = "main";
};

}  // namespace GameServices
