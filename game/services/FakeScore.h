/*
 * Holds one score in memory: the fields are written directly and the IScore getters return them
 * unchanged.
 */
#pragma once
#include <cstdint>
#include <string>

#include "game/services/IScore.h"

namespace GameServices {

// A score of FakeService's leaderboard.
class FakeScore final : public IScore {
public:
    std::string boardId;
    int64_t curValue = 0;
    std::string currentUserId;
    int32_t currentRank = 0;

    const std::string& LeaderboardId() const override { return boardId; }
    int64_t Value() const override { return curValue; }
    const std::string& UserId() const override { return currentUserId; }
    // The id doubles as the display name, so FakeService stores readable text such as "ME" in it.
    const std::string& UserName() const override { return currentUserId; }
    int32_t Rank() const override { return currentRank; }
    std::string FormattedValue() const override { return {}; }
    // Reports success inside the call and stores nothing.
    void ReportScore(std::function<void(bool)> onDone) override {
        if (onDone) onDone(true);
    }
};

}  // namespace GameServices
