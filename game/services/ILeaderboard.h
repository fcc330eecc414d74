#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/IScore.h"
#include "platform/games/LeaderboardTimeScope.h"

namespace GameServices {

// The time scope of a leaderboard request: today, this week, all time (values 0, 1, 2).
using TimeScope = Platform::LeaderboardTimeScope;

// Whose scores a leaderboard shows.
enum class UserScope : int32_t { Global = 0, FriendsOnly = 1 };

// A leaderboard object of the games service: what was asked (id, range, scopes) and, once
// loaded, its scores from the top and the local user's own score.
class ILeaderboard {
public:
    struct Range {
        int32_t from = 1;
        int32_t count = 10;
    };

    virtual ~ILeaderboard() = default;
    virtual const std::string& Id() const = 0;
    virtual UserScope GetUserScope() const = 0;
    virtual Range GetRange() const = 0;
    virtual TimeScope GetTimeScope() const = 0;
    virtual bool Loading() const = 0;
    virtual std::string Title() const = 0;
    virtual uint32_t MaxRange() const = 0;
    virtual const std::vector<std::shared_ptr<IScore>>& Scores() const = 0;
    virtual std::shared_ptr<IScore> LocalUserScore() const = 0;
    virtual void SetUserFilter(const std::vector<std::string>& userIds) = 0;
    virtual void LoadScores(std::function<void(bool)> onDone) = 0;
};

}  // namespace GameServices
