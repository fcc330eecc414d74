#pragma once
#include <functional>
#include <string>

namespace GameServices {

// The games service's own screens, drawn by the game in the current scene: the sign-in prompt,
// the account sheet, the achievements list and the leaderboard. In a scene without a screen
// controller nothing opens and a prompt is declined at once.
class GamesServiceViews {
public:
    static void OpenSignInPrompt(const std::string& proposedName, std::function<void(bool, std::string)> answer);
    static void OpenAccount();
    static void OpenAchievements();
    static void OpenLeaderboard();
    // The menu's games-service button follows the sign-in state.
    static void RefreshMenu();
};

}  // namespace GameServices
