/*
 * Hands the facade its two registries from inside the sign-in callback, so a failed sign-in
 * installs neither.
 */
#include "game/services/PlayServicesActivator.h"

#include "game/services/AchievementsController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/LeaderboardController.h"

namespace GameServices {

void PlayServicesActivator::Start() {
    GameServiceManager::Instance().Auth([](bool success) {
        // The answer may arrive after the facade is gone, so IsAwake is tested before Instance is
        // used again.
        if (!success || !GameServiceManager::IsAwake()) return;
        GameServiceManager::Instance().SetAchievementsController(&AchievementsController::Instance());
        GameServiceManager::Instance().SetLeaderboardController(&LeaderboardController::Instance());
    }, false);
}

}  // namespace GameServices
