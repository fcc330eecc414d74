/*
 * Opens the games-service screens in the current scene, fills them before they show and ties their
 * buttons to the platform and the manager. Open starts a routine on the scene's screen controller;
 * OpenScreen waits there for the screen, runs the caller's set-up and shows it. The leaderboard
 * screen gets LoadPage as its loader, which asks GameServiceManager and turns the scores into
 * plain rows. Changes made on the account sheet are carried back to the screens already showing
 * and, on signing out, to the menu.
 */
#include "game/services/GamesServiceViews.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/AchievementsController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/LeaderboardNames.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/home/ScreenAchievements.h"
#include "game/ui/screens/home/ScreenLeaderboard.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenSignIn.h"
#include "platform/games/IGamesPlatform.h"

namespace GameServices {

namespace {

using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::MenuScreen::ScreenAchievements;
using Common::BaseLogic::UISystem::MenuScreen::ScreenLeaderboard;
using Common::BaseLogic::UISystem::MenuScreen::ScreenMenu;
using Common::BaseLogic::UISystem::MenuScreen::ScreenSignIn;

// GooglePlayService caps a leaderboard's range at 100 as well, so raising only this number would
// not widen that range.
constexpr int32_t kLeaderboardRows = 100;

// Creates (or finds) the screen in the current scene and runs `setUp` on it before it shows; the
// routine belongs to the scene's screen controller, so it ends with the scene.
template <class T>
Engine::Task<void> OpenScreen(const char* address, std::function<void(T&)> setUp, std::function<void()> onMissing) {
    // The controller may be gone after this wait, so it is checked again along with the screen.
    // The callbacks are taken by value because the coroutine can outlive the call to Open that
    // passed them.
    T* screen = co_await GUIController::Instance().CreateScreen<T>(address);
    if (!screen || !GUIController::IsAwake()) {
        if (onMissing) onMissing();
        co_return;
    }
    // A screen that was found, not created, may still hold earlier content, so the set-up has to
    // come before showing.
    if (setUp) setUp(*screen);
    GUIController::Instance().ShowScreen(*screen, false);
}

// onMissing is called here or moved into the routine, never both, so it runs at most once.
template <class T>
void Open(const char* address, std::function<void(T&)> setUp, std::function<void()> onMissing = {}) {
    if (!GUIController::IsAwake()) {
        Engine::Log::Warning(std::string("Games service: no screens in this scene; ") + address + " does not open");
        if (onMissing) onMissing();
        return;
    }
    GUIController::Instance().StartRoutine(OpenScreen<T>(address, std::move(setUp), std::move(onMissing)));
}

// The player's own row is found by user id, since names need not be unique. Without the empty
// check, an unknown player id would match each row whose user id is empty too.
ScreenLeaderboard::Row RowOf(const IScore& score, const std::string& playerId) {
    return {score.Rank(), score.UserName(), score.Value(), !playerId.empty() && score.UserId() == playerId};
}

// No page means the scores could not be loaded; a page without rows is a board that loaded but has
// no scores.
void LoadPage(TimeScope scope, std::function<void(std::optional<ScreenLeaderboard::Page>)> show) {
    if (!GameServiceManager::IsAwake()) {
        show(std::nullopt);
        return;
    }
    GameServiceManager::Instance().LoadLeaderboard(
        LeaderboardNames::Main, kLeaderboardRows, false, scope, [show](std::shared_ptr<ILeaderboard> board, std::shared_ptr<IScore> own) {
            if (!board) {
                show(std::nullopt);
                return;
            }
            const std::string playerId = own ? own->UserId() : std::string();
            ScreenLeaderboard::Page page;
            // Null entries are left out, so the page can have fewer rows than the board has
            // scores.
            for (const auto& score : board->Scores())
                if (score) page.rows.push_back(RowOf(*score, playerId));
            // Ranks count from 1. An own score with rank 0 leaves the player's line unset, though
            // its user id has still marked the matching row above.
            if (own && own->Rank() > 0) page.player = RowOf(*own, playerId);
            show(std::move(page));
        });
}

}  // namespace

void GamesServiceViews::OpenSignInPrompt(const std::string& proposedName, std::function<void(bool, std::string)> answer) {
    // Two callbacks need the one answer, and only one of them runs: the set-up when the screen is
    // there, the other when it is not. Sharing it lets the set-up move it out to the sheet.
    auto shared = std::make_shared<std::function<void(bool, std::string)>>(std::move(answer));
    Open<ScreenSignIn>(
        ScreenSignIn::Address,
        [proposedName, shared](ScreenSignIn& sheet) {
            sheet.InitPrompt(proposedName, [] { return Platform::IGamesPlatform::Current().MakeUpName(); }, std::move(*shared));
        },
        [shared] {
            // The caller may have passed no answer, and calling an empty std::function throws.
            if (*shared) (*shared)(false, {});
        });
}

void GamesServiceViews::OpenAccount() {
    Platform::IGamesPlatform& platform = Platform::IGamesPlatform::Current();
    if (!platform.IsAuthenticated()) return;
    // The name is copied now, as the sheet may come up some frames later. The buttons ask for the
    // current platform again when pressed and do not keep the reference from above.
    Open<ScreenSignIn>(ScreenSignIn::Address, [name = platform.LocalUserName()](ScreenSignIn& sheet) {
        sheet.InitAccount(name, {.makeUpName = [] { return Platform::IGamesPlatform::Current().MakeUpName(); },
                                 .onSave =
                                     [](std::string chosen) {
                                         // The name has to be stored before the list is selected
                                         // again below, or the list would be asked for too early
                                         // to show it.
                                         Platform::IGamesPlatform::Current().SetLocalUserName(chosen);
                                         // The list shows the new name at once.
                                         if (GUIController::IsAwake())
                                             if (auto* board = GUIController::Instance().FoundScreen<ScreenLeaderboard>(); board && board->IsShowed())
                                                 board->SelectScope(board->Scope());
                                     },
                                 .onSignOut =
                                     [] {
                                         // Signing out comes first: RefreshMenu below makes the
                                         // menu check the state again, and in the other order it
                                         // would still find the player signed in.
                                         Platform::IGamesPlatform::Current().SignOut();
                                         Engine::Log::Info("Signed out of the games service");
                                         if (GUIController::IsAwake()) {
                                             GUIController& screens = GUIController::Instance();
                                             if (auto* board = screens.FoundScreen<ScreenLeaderboard>(); board && board->IsShowed()) screens.HideScreen(*board);
                                             if (auto* list = screens.FoundScreen<ScreenAchievements>(); list && list->IsShowed()) screens.HideScreen(*list);
                                         }
                                         RefreshMenu();
                                     }});
    });
}

void GamesServiceViews::OpenAchievements() {
    Open<ScreenAchievements>(ScreenAchievements::Address, [](ScreenAchievements& list) {
        // The table is read when the screen is set up, not when it was asked for. Without a
        // controller the screen still opens, with an empty list.
        list.Init(AchievementsController::IsAwake() ? AchievementsController::Instance().GetAchievementsTable() : std::vector<AchievementData>());
    });
}

void GamesServiceViews::OpenLeaderboard() {
    Open<ScreenLeaderboard>(ScreenLeaderboard::Address, [](ScreenLeaderboard& board) {
        // The achievements button goes through the manager's ShowAchievements and not straight to
        // OpenAchievements, so the sign-in state is checked at each press.
        board.Init({.load = &LoadPage, .onOpenAchievements = &GameServiceManager::ShowAchievements, .onOpenAccount = &GamesServiceViews::OpenAccount},
                   TimeScope::AllTime);
    });
    // Does not wait for the screen: ShowView may have just signed the player in, and the menu
    // should follow even if the leaderboard does not open.
    RefreshMenu();
}

void GamesServiceViews::RefreshMenu() {
    if (!GUIController::IsAwake()) return;
    if (ScreenMenu* menu = GUIController::Instance().FoundScreen<ScreenMenu>()) menu->CheckSingIn();
}

}  // namespace GameServices
