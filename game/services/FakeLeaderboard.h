/*
 * Keeps a leaderboard wholly in memory: its owner writes the public fields and readers get them
 * back through the ILeaderboard getters. No request is made, so a load has nothing to wait for.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/services/FakeScore.h"
#include "game/services/ILeaderboard.h"

namespace GameServices {

// FakeService's one leaderboard: the fields read and written as they are, never loading.
class FakeLeaderboard final : public ILeaderboard {
public:
    std::string boardId;
    UserScope currentUserScope = UserScope::Global;
    Range currentRange;
    TimeScope currentTimeScope = TimeScope::AllTime;
    // Made together with the board, so it can be filled without a null check.
    // FakeService::ReportScore puts this same object into currentScores, so a change here shows in
    // the list too.
    std::shared_ptr<FakeScore> userScore = std::make_shared<FakeScore>();
    uint32_t currentMaxRange = 0;
    std::vector<std::shared_ptr<IScore>> currentScores;

    const std::string& Id() const override { return boardId; }
    UserScope GetUserScope() const override { return currentUserScope; }
    Range GetRange() const override { return currentRange; }
    TimeScope GetTimeScope() const override { return currentTimeScope; }
    bool Loading() const override { return false; }
    std::string Title() const override { return "title"; }
    uint32_t MaxRange() const override { return currentMaxRange; }
    const std::vector<std::shared_ptr<IScore>>& Scores() const override { return currentScores; }
    std::shared_ptr<IScore> LocalUserScore() const override { return userScore; }
    void SetUserFilter(const std::vector<std::string>&) override {}
    // Answers inside the call, before it returns, and leaves the scores as they were.
    void LoadScores(std::function<void(bool)> onDone) override {
        if (onDone) onDone(true);
    }
};

}  // namespace GameServices
