#pragma once
#include <cstdint>

namespace Common::BaseLogic::Interface {

// Told after a score (the player's total, or the score of the level in play) has changed.
class IScoreListener {
public:
    virtual ~IScoreListener() = default;
    virtual void OnScoreChange(int64_t newScore, int64_t oldScore) = 0;
};

}  // namespace Common::BaseLogic::Interface
