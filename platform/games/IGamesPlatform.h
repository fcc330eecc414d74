#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/games/LeaderboardScores.h"
#include "platform/games/LeaderboardTimeScope.h"

namespace Platform {

// The device's games service: a signed-in local user, achievements (progress 0..100, 100
// unlocks), leaderboards. Every request is answered once, later, on the thread that calls
// Update (the game's main thread); a request made while signed out is refused (false, none).
class IGamesPlatform {
public:
    // What an interactive sign-in asks the player; the game draws it. `answer(true, name)` signs
    // in under that name, `answer(false, {})` declines.
    using SignInPrompt = std::function<void(const std::string& proposedName, std::function<void(bool, std::string)> answer)>;

    virtual ~IGamesPlatform() = default;

    // A silent sign-in never asks the player: it signs in a returning player or a new one under a
    // made-up name, and fails for a player who signed out. An interactive one asks through the
    // prompt (when the game installed one) and signs in whoever the player agrees to be.
    virtual void Authenticate(bool silent, std::function<void(bool)> onDone) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string LocalUserId() const = 0;
    virtual std::string LocalUserName() const = 0;
    // Renames the signed-in player; false (at once) when signed out or the name is empty.
    virtual bool SetLocalUserName(const std::string& name) = 0;
    // A made-up name for a new player (the prompt proposes one).
    virtual std::string MakeUpName() = 0;
    virtual void SignOut() = 0;
    virtual void SetSignInPrompt(SignInPrompt prompt) = 0;

    // Progress of an achievement, 0..100; 100 (or more) unlocks it. Progress never goes back.
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> onDone) = 0;
    // The player's achievements as the service knows them: id -> progress 0..100.
    virtual void LoadAchievements(std::function<void(bool, std::vector<std::pair<std::string, double>>)> onDone) = 0;
    // A score for the player; the board keeps the player's best per time span.
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, std::function<void(bool)> onDone) = 0;
    // The top `maxRows` rows of a time span (everyone, or only friends) and the player's row.
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardTimeScope scope, int32_t maxRows, bool onlyFriends,
                            std::function<void(std::optional<LeaderboardScores>)> onDone) = 0;

    // Delivers the answers that are due at `realNowSec` (real seconds of the run).
    virtual void Update(double realNowSec) = 0;

    // The installed service (a LocalGamesService that keeps nothing on disk until the app installs
    // another one). The installer keeps the service alive until it installs another one.
    static IGamesPlatform& Current();
    static void Install(IGamesPlatform* service);
};

}  // namespace Platform
