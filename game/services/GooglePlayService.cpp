/*
 * Carries the game's requests to the platform's games service, after looking up the service's
 * identifiers in the registries that GameServiceManager holds. An achievement report draws a
 * ticket, waits for its turn, sends, and lets the next one through once the answer is in. The
 * tickets and the in-flight list belong to this object, so the order holds only among reports made
 * through the same instance. Leaderboard loads and score reports leave their callback with the
 * platform and end without the answer, while GetScore waits for it and calls back from its own
 * routine.
 */
#include "game/services/GooglePlayService.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/services/GameServiceManager.h"
#include "game/services/GamesServiceViews.h"
#include "game/services/ServiceLeaderboard.h"
#include "platform/games/IGamesPlatform.h"

namespace GameServices {

using Engine::Log;

namespace {

// The answer of one platform request, shared between the request's callback and the routine
// that waits for it (the callback may come after the routine was stopped).
template <class T>
struct Answer {
    // Kept apart from the value because false and 0 are real answers too.
    bool arrived = false;
    T value{};
};

bool Contains(const std::vector<std::string>& list, const std::string& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// The prompt is set before Authenticate, so that an interactive sign-in already finds it.
void GooglePlayService::Auth(std::function<void(bool)> onComplete, bool silent) {
    Platform::IGamesPlatform& platform = Platform::IGamesPlatform::Current();
    // An interactive sign-in asks the player on the game's own sheet.
    platform.SetSignInPrompt(&GamesServiceViews::OpenSignInPrompt);
    Log::Info("Try to auth google play services!");
    // Captures onComplete but not this object, so the answer can still be delivered after the
    // manager has replaced the service.
    platform.Authenticate(silent, [onComplete = std::move(onComplete)](bool success) {
        if (success) Log::Info("Google play services is actvated! Username: " + Platform::IGamesPlatform::Current().LocalUserName());
        else Log::Info("Google play services didn't actvate!");
        if (onComplete) onComplete(success);
    });
}

// The state lives in the platform and not in this object, so a newly made service counts as signed
// in at once if the platform still is.
bool GooglePlayService::IsAuthenticated() const { return Platform::IGamesPlatform::Current().IsAuthenticated(); }

std::string GooglePlayService::UserName() const { return Platform::IGamesPlatform::Current().LocalUserName(); }

Engine::Task<void> GooglePlayService::ReportAchievementProgress(std::string achievementId, float percent) {
    // Turns the fraction into the 0..100 scale: 0.5 is sent as 50.
    co_await SendProgress(std::move(achievementId), static_cast<double>(percent) * 100.0, false);
}

// An activation is a report of progress 0; the flag changes only the log line.
Engine::Task<void> GooglePlayService::ActivateAchievement(std::string achievementId) { co_await SendProgress(std::move(achievementId), 0.0, true); }

Engine::Task<void> GooglePlayService::SendProgress(std::string achievementId, double value, bool activation) {
    const IAchievementsController* registry = GameServiceManager::Instance().AchievementsController();
    const IAchievement* found = nullptr;
    // Must stay ahead of the ticket: a report that drew a number and then ended here would never
    // pass the turn on, and later reports of that achievement would wait forever.
    if (!registry || !registry->TryGetAchievement(achievementId, found) || !found) co_return;
    // A copy, because the registry entry may not outlive the waits below.
    const std::string serviceId = found->GooglePlayServiceId();
    // Both maps start a new achievement at 0, so its first report gets ticket 0 and goes out
    // without waiting. With three reports holding 0, 1 and 2, the first answer raises the serving
    // number to 1, and only the second report can pass, even if the third is tested first.
    const uint64_t ticket = _nextTicket[achievementId]++;
    // Waits capture only plain pointers (into this frame): g++ 12 mishandles awaiters whose
    // predicates own strings or shared pointers.
    const std::string* id = &achievementId;
    const uint64_t* mine = &ticket;
    co_await Engine::Until([this, id, mine] { return !Contains(achievementsProcessing, *id) && _servingTicket[*id] == *mine; });
    achievementsProcessing.push_back(achievementId);
    auto answer = std::make_shared<Answer<bool>>();
    Platform::IGamesPlatform::Current().ReportProgress(serviceId, value, [answer](bool success) {
        answer->arrived = true;
        answer->value = success;
    });
    // The frame holds its share of the answer throughout the wait, so the plain pointer stays
    // valid.
    const Answer<bool>* progress = answer.get();
    co_await Engine::Until([progress] { return progress->arrived; });
    const char* outcome = answer->value ? "success" : "failed";
    if (activation) Log::Info(fmt::format("Activate achievement in google service with id={} is {}", serviceId, outcome));
    else Log::Info(fmt::format("Report achievement progress to google service with id={} to progress={} is {}", serviceId, value, outcome));
    // Done after a failure as well, as a failed report is not sent again. Both steps are needed:
    // if the id stayed in the list or the number did not move on, the next report of this
    // achievement would never start.
    std::erase(achievementsProcessing, achievementId);
    ++_servingTicket[achievementId];
}

Engine::Task<void> GooglePlayService::LoadLeaderboard(std::string leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope scope,
                                                      LeaderboardAnswer onComplete) {
    const ILeaderboardController* registry = GameServiceManager::Instance().LeaderboardController();
    Leaderboard found;
    if (!registry || !registry->TryGetLeaderboard(leaderboardGameId, found)) co_return;
    Log::Info("Try to get leaderboard scores in google service with id=" + found.GooglePlayServiceId);
    // The range starts at rank 1 and covers at most 100 scores: a maxRange of 250 gives {1, 100},
    // and 20 gives {1, 20}.
    auto leaderboard = std::make_shared<ServiceLeaderboard>(found.GooglePlayServiceId, onlyFriends ? UserScope::FriendsOnly : UserScope::Global,
                                                            ILeaderboard::Range{1, std::min(maxRange, 100)}, scope);
    // The callback shares ownership of the board and fills it before handing it over. Missing
    // data, or data the board does not accept, is answered with two nulls, which LoadPage shows as
    // no page.
    Platform::IGamesPlatform::Current().LoadScores(found.GooglePlayServiceId, scope, maxRange, onlyFriends,
                                                   [leaderboard, onComplete = std::move(onComplete)](std::optional<Platform::LeaderboardScores> data) {
                                                       if (!onComplete) return;
                                                       if (data && leaderboard->SetFromData(*data)) onComplete(leaderboard, leaderboard->LocalUserScore());
                                                       else onComplete(nullptr, nullptr);
                                                   });
    // Waits one frame, not for the scores. The callback uses neither this frame nor this object,
    // so it can come after both are gone.
    co_await Engine::NextFrame();
}

Engine::Task<void> GooglePlayService::ReportScore(std::string leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete) {
    const ILeaderboardController* registry = GameServiceManager::Instance().LeaderboardController();
    Leaderboard found;
    if (!registry || !registry->TryGetLeaderboard(leaderboardGameId, found)) co_return;
    Log::Info(fmt::format("Try to report scores ({}) in google service with id={}", scores, found.GooglePlayServiceId));
    // The platform calls onComplete itself, and the routine ends without waiting. The co_return
    // above is what makes this function a coroutine.
    Platform::IGamesPlatform::Current().ReportScore(found.GooglePlayServiceId, scores, std::move(onComplete));
}

Engine::Task<void> GooglePlayService::GetScore(std::string leaderboardGameId, std::function<void(int64_t)> onComplete) {
    const ILeaderboardController* registry = GameServiceManager::Instance().LeaderboardController();
    Leaderboard found;
    if (!registry || !registry->TryGetLeaderboard(leaderboardGameId, found)) co_return;
    auto answer = std::make_shared<Answer<int64_t>>();
    if (found.GooglePlayServiceId.empty()) {
        answer->arrived = true;  // a registry entry without a service board: the score stays 0
    } else {
        // One row is enough whatever the player's rank, because the score is read from
        // LocalUserRow, which comes separately from the rows at the top.
        Platform::IGamesPlatform::Current().LoadScores(
            found.GooglePlayServiceId, TimeScope::AllTime, 1, false, [answer](std::optional<Platform::LeaderboardScores> data) {
                // Set before the checks, so that the early return below also ends the wait.
                answer->arrived = true;
                // Rows of other players without one for the local user are not an error: the score
                // stays 0 and nothing is logged.
                if (!data || (data->Rows.empty() && !data->LocalUserRow)) {
                    Log::Error(" Score is NULL");
                    return;
                }
                if (data->LocalUserRow) answer->value = data->LocalUserRow->Value;
            });
    }
    const Answer<int64_t>* score = answer.get();
    co_await Engine::Until([score] { return score->arrived; });
    // Called from the routine and not from the platform's callback, so a routine stopped during
    // the wait gives no answer.
    if (onComplete) onComplete(answer->value);
}

// A failed or empty load is logged, and the list is then passed on as it came; the caller does not
// see the ok flag.
void GooglePlayService::GetListAchievements(std::function<void(std::vector<std::pair<std::string, double>>)> result) {
    Platform::IGamesPlatform::Current().LoadAchievements([result = std::move(result)](bool ok, std::vector<std::pair<std::string, double>> list) {
        if (!ok || list.empty()) Log::Error("NULL");
        if (result) result(std::move(list));
    });
}

}  // namespace GameServices
