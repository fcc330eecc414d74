#pragma once
#include <string>

#include "game/services/Leaderboard.h"

namespace GameServices {

// The leaderboard registry: the game's leaderboard names to the service's identifiers.
class ILeaderboardController {
public:
    virtual ~ILeaderboardController() = default;
    virtual bool TryGetLeaderboard(const std::string& leaderboardGameId, Leaderboard& found) const = 0;
};

}  // namespace GameServices
