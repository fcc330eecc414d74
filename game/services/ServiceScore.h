#pragma once
#include <cstdint>
#include <string>

#include "game/services/IScore.h"

namespace GameServices {

// A score row of the games service as GooglePlayService hands it to the game.
class ServiceScore final : public IScore {
public:
    ServiceScore(std::string leaderboardId, int64_t value, std::string userId, std::string userName, int32_t rank)
        : _leaderboardId(std::move(leaderboardId)), _value(value), _userId(std::move(userId)), _userName(std::move(userName)), _rank(rank) {}

    const std::string& LeaderboardId() const override { return _leaderboardId; }
    int64_t Value() const override { return _value; }
    const std::string& UserId() const override { return _userId; }
    const std::string& UserName() const override { return _userName; }
    int32_t Rank() const override { return _rank; }
    std::string FormattedValue() const override { return std::to_string(_value); }
    // Scores are reported through the manager; a row handed out is read-only.
    void ReportScore(std::function<void(bool)> onDone) override {
        if (onDone) onDone(false);
    }

private:
    std::string _leaderboardId;
    int64_t _value;
    std::string _userId;
    std::string _userName;
    int32_t _rank;
};

}  // namespace GameServices
