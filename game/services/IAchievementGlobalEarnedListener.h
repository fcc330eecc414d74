#pragma once
#include <vector>

#include "game/services/AchievementNames.h"

namespace GameServices {

// Told about achievements newly earned by one statistic increment, in configuration order.
class IAchievementGlobalEarnedListener {
public:
    virtual ~IAchievementGlobalEarnedListener() = default;
    virtual void AchievementsEarned(const std::vector<AchievementNames>& achEarned) = 0;
};

}  // namespace GameServices
