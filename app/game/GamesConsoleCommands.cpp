/*
 * Gives the console switches for the local games service, a way to press the test panel's buttons,
 * and `state` fields for games and analytics. The "games" state joins two sources: the game's own
 * achievement table and what the local service holds, matched by service id. Handlers reach the
 * services through a captured reference, which must stay valid as long as the console can call
 * them. Bad words end in a ConsoleError.
 */
#include "app/game/GamesConsoleCommands.h"

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleError.h"
#include "app/game/GameServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/services/AchievementsController.h"
#include "game/services/LeaderboardController.h"
#include "game/services/LeaderboardNames.h"
#include "game/services/SampleServicesBehavior.h"

namespace App {

namespace {

using Json = nlohmann::json;
using ::GameServices::AchievementsController;
using ::GameServices::LeaderboardController;
using Platform::LeaderboardTimeScope;
using Platform::LocalGamesService;

// The service's id of the main leaderboard: the registry's when it has one, else the table's default.
std::string MainBoardId() {
    ::GameServices::Leaderboard found;
    // The leading :: selects the global GameServices namespace; without it the name would mean the
    // App class. `found` is read only when the lookup succeeds, and the awake check has to come
    // first because it guards Instance().
    if (LeaderboardController::IsAwake() && LeaderboardController::Instance().TryGetLeaderboard(::GameServices::LeaderboardNames::Main, found))
        return found.GooglePlayServiceId;
    return ::GameServices::AchievementConfig().KeyLeadBoardGooglePlayServiceId;
}

Json Standing(const LocalGamesService& games, LeaderboardTimeScope scope) {
    const Platform::LeaderboardScores scores = games.Standings(MainBoardId(), scope, 1, false);
    // A player without a row gets a null rank and score 0, so the rank is what separates "no
    // entry" from a real score of 0. The player count is reported either way.
    if (!scores.LocalUserRow) return Json{{"rank", nullptr}, {"score", 0}, {"players", scores.PlayerCount}};
    return Json{{"rank", scores.LocalUserRow->Rank}, {"score", scores.LocalUserRow->Value}, {"players", scores.PlayerCount}};
}

Json GamesState(LocalGamesService& games) {
    Json achievements = Json::array();
    if (AchievementsController::IsAwake()) {
        for (const ::GameServices::AchievementData& row : AchievementsController::Instance().GetAchievementsTable()) {
            // The iterator is compared with end() from a second Achievements() call, so that
            // method has to return a reference to one container, not a copy. "percent" is the
            // game's own figure and "reported" the service's, 0.0 when the service has no entry
            // for the id.
            const auto kept = games.Achievements().find(row.Info.GooglePlayServiceId());
            achievements.push_back({{"name", ::GameServices::AchievementNamesName(row.Info.Id)},
                                    {"earned", row.Earned},
                                    {"value", row.Value},
                                    {"limit", row.Info.Limit},
                                    {"percent", row.Percent},
                                    {"reported", kept == games.Achievements().end() ? 0.0 : kept->second}});
        }
    }
    Json requests = Json::array();
    for (const LocalGamesService::Request& r : games.RecentRequests())
        requests.push_back({{"kind", r.Kind}, {"id", r.Id}, {"value", r.Value}, {"number", r.Number}});
    return Json{{"signedIn", games.IsAuthenticated()},
                {"name", games.LocalUserName()},
                {"achievements", std::move(achievements)},
                {"leaderboard",
                 {{"id", MainBoardId()},
                  {"today", Standing(games, LeaderboardTimeScope::Today)},
                  {"week", Standing(games, LeaderboardTimeScope::Week)},
                  {"allTime", Standing(games, LeaderboardTimeScope::AllTime)}}},
                {"signInFails", games.SignInFails()},
                {"answersFail", games.AnswersFail()},
                {"pending", games.PendingCount()},
                {"requestCount", games.RequestCount()},
                {"requests", std::move(requests)}};
}

// Matching is exact, so "OK" is refused. The throw happens while the setter's argument is being
// worked out, which leaves the switch as it was.
bool OkOrFail(const ConsoleArguments& args, size_t index) {
    const std::string& word = args.Text(index);
    if (word == "ok") return true;
    if (word == "fail") return false;
    throw ConsoleError("games: '" + word + "' is neither ok nor fail");
}

// The developer's test panel: made on first use in the current scene (it ends with the scene).
Json PanelCommand(const std::string& button) {
    Engine::World& world = Engine::Runtime::Current().GetWorld();
    ::GameServices::SampleServicesBehavior* panel = world.FindObjectOfType<::GameServices::SampleServicesBehavior>();
    // Open() is called just once, when the panel is made; later commands in the same scene find
    // that panel and reuse it.
    if (!panel) {
        panel = &world.CreateObject("SampleServicesBehavior")->AddComponent<::GameServices::SampleServicesBehavior>();
        panel->Open();
    }
    // "table" matches none of the actions and passes the final test without throwing, so it goes
    // straight to the answer.
    if (button == "jump") panel->OnIncrementJump();
    else if (button == "star") panel->OnIncrementTakeStar();
    else if (button == "report") panel->OnReportScore();
    else if (button == "achievements") panel->OnShowAchievements();
    else if (button == "leaderboard") panel->OnShowLeaderboards();
    else if (button == "delete") panel->OnDeleteAll();
    else if (button != "table") throw ConsoleError("games panel: '" + button + "' is not a button (jump, star, report, achievements, leaderboard, delete, table)");
    // Read after the press, so the answer includes what the button changed before it returned.
    return Json{{"table", panel->TableText()}, {"earned", panel->EarnedText()}, {"testScore", panel->LastTestScore()}, {"lastReport", panel->LastReport()}};
}

}  // namespace

void RegisterGamesConsoleCommands(AutomationConsole& console, GameServices& services) {
    console.AddCommand("games", [&services](const ConsoleArguments& args) {
        // Exactly two words, which makes both Text(0) and Text(1) below valid.
        args.RequireCount(2, 2);
        LocalGamesService& games = services.Games();
        const std::string& what = args.Text(0);
        // Handled before the switches because its second word is a button name, which OkOrFail
        // would refuse.
        if (what == "panel") return PanelCommand(args.Text(1));
        // The service stores failure, the command states success, hence the negation: `signin ok`
        // gives SetSignInFails(false).
        if (what == "signin") games.SetSignInFails(!OkOrFail(args, 1));
        else if (what == "answer") games.SetAnswersFail(!OkOrFail(args, 1));
        else throw ConsoleError("games: '" + what + "' is not a switch (signin, answer)");
        return Json{{"signInFails", games.SignInFails()}, {"answersFail", games.AnswersFail()}};
    });
    console.AddStateProvider("games", [&services] { return GamesState(services.Games()); });
    // Events since the last `state`, like the log: the console is their reader.
    console.AddStateProvider("analytics", [&services] {
        Platform::FileAnalyticsService& analytics = services.Analytics();
        Json events = Json::array();
        for (const std::string& name : analytics.TakeRecent()) events.push_back(name);
        // The count and size come from the service, not from the list above, so an empty list can
        // go with a count above 0.
        return Json{{"events", std::move(events)}, {"count", analytics.EventCount()}, {"fileBytes", analytics.FileBytes()}};
    });
}

}  // namespace App
