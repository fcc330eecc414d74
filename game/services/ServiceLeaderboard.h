#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/services/ILeaderboard.h"
#include "platform/games/LeaderboardScores.h"

namespace GameServices {

// The leaderboard object GooglePlayService makes for a request and fills from the platform's
// answer.
class ServiceLeaderboard final : public ILeaderboard {
public:
    ServiceLeaderboard(std::string id, UserScope userScope, Range range, TimeScope timeScope)
        : _id(std::move(id)), _userScope(userScope), _range(range), _timeScope(timeScope) {}

    // Takes the rows of an answer; false when the answer is for another leaderboard.
    bool SetFromData(const Platform::LeaderboardScores& data);

    const std::string& Id() const override { return _id; }
    UserScope GetUserScope() const override { return _userScope; }
    Range GetRange() const override { return _range; }
    TimeScope GetTimeScope() const override { return _timeScope; }
    bool Loading() const override { return false; }
    std::string Title() const override { return _id; }
    uint32_t MaxRange() const override { return _maxRange; }
    const std::vector<std::shared_ptr<IScore>>& Scores() const override { return _scores; }
    std::shared_ptr<IScore> LocalUserScore() const override { return _localUserScore; }
    void SetUserFilter(const std::vector<std::string>&) override {}
    // Rows are loaded by the service's request; the object itself loads nothing more.
    void LoadScores(std::function<void(bool)> onDone) override {
        if (onDone) onDone(true);
    }

private:
    std::string _id;
    UserScope _userScope;
    Range _range;
    TimeScope _timeScope;
    uint32_t _maxRange = 0;
    std::vector<std::shared_ptr<IScore>> _scores;
    std::shared_ptr<IScore> _localUserScore;
};

}  // namespace GameServices
