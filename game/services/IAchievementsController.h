#pragma once
#include <string>

#include "game/services/IAchievement.h"

namespace GameServices {

// The achievement registry: the game's achievement names to the service's identifiers. The
// achievement found stays valid while the registry lives.
class IAchievementsController {
public:
    virtual ~IAchievementsController() = default;
    virtual bool TryGetAchievement(const std::string& achievementId, const IAchievement*& found) const = 0;
};

}  // namespace GameServices
