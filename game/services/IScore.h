#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace GameServices {

// One score of a leaderboard as the games service hands it out.
class IScore {
public:
    virtual ~IScore() = default;
    virtual const std::string& LeaderboardId() const = 0;
    virtual int64_t Value() const = 0;
    virtual const std::string& UserId() const = 0;
    // The name shown for the user (the service's display name).
    virtual const std::string& UserName() const = 0;
    virtual int32_t Rank() const = 0;
    virtual std::string FormattedValue() const = 0;
    virtual void ReportScore(std::function<void(bool)> onDone) = 0;
};

}  // namespace GameServices
