/*
 * Turns one platform answer into score objects, replacing what an earlier answer left.
 */
#include "game/services/ServiceLeaderboard.h"

#include "game/services/ServiceScore.h"

namespace GameServices {

bool ServiceLeaderboard::SetFromData(const Platform::LeaderboardScores& data) {
    // Checked before anything is cleared, so an answer for another leaderboard leaves the current
    // rows intact.
    if (data.LeaderboardId != _id) return false;
    _scores.clear();
    for (const Platform::LeaderboardRow& row : data.Rows)
        _scores.push_back(std::make_shared<ServiceScore>(_id, row.Value, row.UserId, row.UserName, row.Rank));
    // Reset first, so an answer without a row for the player does not keep the old one.
    _localUserScore.reset();
    if (data.LocalUserRow) {
        const Platform::LeaderboardRow& own = *data.LocalUserRow;
        _localUserScore = std::make_shared<ServiceScore>(_id, own.Value, own.UserId, own.UserName, own.Rank);
    }
    // A negative count becomes 0; cast directly, -1 would turn into 4294967295.
    _maxRange = static_cast<uint32_t>(data.PlayerCount > 0 ? data.PlayerCount : 0);
    return true;
}

}  // namespace GameServices
