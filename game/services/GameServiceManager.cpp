/*
 * Passes the game's sign-in, achievement, score and leaderboard requests on to one active service
 * object and turns them away while nobody is signed in. A request first checks the sign-in state;
 * then the service makes a routine, and Run carries it on this component while sharing ownership
 * of the service. The two views take another path: ShowView signs the player in if needed and then
 * calls a plain function that opens the screen. Auth has to come before the requests, since there
 * is no active service until it has run.
 */
#include "game/services/GameServiceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/services/GamesServiceViews.h"
#include "game/services/GooglePlayService.h"
#include "platform/games/IGamesPlatform.h"

namespace GameServices {

using Engine::Log;

namespace {
constexpr const char* kNotSignedIn = "Game service didn't authenticate!";

// A static inside a function is built on first use, so the factory can be set early without
// depending on the order in which globals are initialized.
std::function<std::unique_ptr<IGameService>()>& Factory() {
    static std::function<std::unique_ptr<IGameService>()> factory;
    return factory;
}
}  // namespace

// Takes effect at the next Auth; a service that is already active stays.
void GameServiceManager::SetServiceFactory(std::function<std::unique_ptr<IGameService>()> factory) { Factory() = std::move(factory); }

void GameServiceManager::Awake() { GetWorld().MarkPersistent(&Owner()); }

void GameServiceManager::Update() { Platform::IGamesPlatform::Current().Update(Engine::Runtime::Current().GetTime().UnscaledTime()); }

// The service's routines go on using their own object after a wait, so it must outlive them. The
// pointer is taken by value to put a share in this coroutine's frame; a reference would not keep
// the object alive.
Engine::Task<void> GameServiceManager::Run(std::shared_ptr<IGameService> service, Engine::Task<void> routine) {
    static_cast<void>(service);  // held by the frame until the routine ends
    co_await routine;
}

// The new service is active before its sign-in has answered, so requests go to it from here on. A
// factory that is set must return a service, because the result is used at once.
void GameServiceManager::Auth(std::function<void(bool)> onComplete, bool silent) {
    _activeService = Factory() ? std::shared_ptr<IGameService>(Factory()()) : std::make_shared<GooglePlayService>();
    _activeService->Auth(std::move(onComplete), silent);
}

bool GameServiceManager::IsAutheticated() const { return SignedIn(); }

// Despite its name, percentProgress is a fraction with GooglePlayService, which multiplies it by
// 100: 0.25 is sent as 25.
void GameServiceManager::ReportProgress(const std::string& achievementId, float percentProgress) {
    if (!SignedIn()) return;
    StartRoutine(Run(_activeService, _activeService->ReportAchievementProgress(achievementId, percentProgress)));
}

void GameServiceManager::ActivateAchievement(const std::string& achievementId) {
    if (!SignedIn()) return;
    StartRoutine(Run(_activeService, _activeService->ActivateAchievement(achievementId)));
}

void GameServiceManager::LoadLeaderboard(const std::string& leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope timeScope,
                                         IGameService::LeaderboardAnswer onComplete) {
    if (!SignedIn()) {
        Log::Info(kNotSignedIn);
        // This runs before the call returns, so the caller must have its state ready beforehand.
        if (onComplete) onComplete(nullptr, nullptr);
        return;
    }
    StartRoutine(Run(_activeService, _activeService->LoadLeaderboard(leaderboardGameId, maxRange, onlyFriends, timeScope, std::move(onComplete))));
}

void GameServiceManager::ReportScore(const std::string& leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete) {
    if (!SignedIn()) {
        Log::Info(kNotSignedIn);
        if (onComplete) onComplete(false);
        return;
    }
    StartRoutine(Run(_activeService, _activeService->ReportScore(leaderboardGameId, scores, std::move(onComplete))));
}

void GameServiceManager::GetScore(const std::string& leaderboardGameId, std::function<void(int64_t)> onComplete) {
    if (!SignedIn()) {
        Log::Info(kNotSignedIn);
        // A signed-in player without a score on the board also gets 0, so the callback cannot tell
        // the two cases apart.
        if (onComplete) onComplete(0);
        return;
    }
    StartRoutine(Run(_activeService, _activeService->GetScore(leaderboardGameId, std::move(onComplete))));
}

// The sign-in callback may keep logStart after this call has returned, so the text must live that
// long; both callers pass string literals.
void GameServiceManager::ShowView(const char* logStart, void (*open)()) {
    GameServiceManager& manager = Instance();
    if (manager.SignedIn()) {
        Log::Info(logStart);
        open();
        return;
    }
    Log::Info("User didn't authenticate! Try auth..");
    // The player may take a while to answer, and the manager may be gone by then; the handle lets
    // the callback notice that and open nothing.
    const Engine::Handle<GameServiceManager> self(&manager);
    manager.Auth([self, logStart, open](bool success) {
        if (!self) return;
        if (!success) {
            Log::Info("User didn't authenticate! Cancel.");
            return;
        }
        Log::Info(logStart);
        open();
    }, false);
}

void GameServiceManager::ShowAchievements() { ShowView("ShowAchievementsUI start!", &GamesServiceViews::OpenAchievements); }

void GameServiceManager::ShowLeaderboard() { ShowView("ShowLeaderboardUI start!", &GamesServiceViews::OpenLeaderboard); }

std::string GameServiceManager::GetNickName() const { return SignedIn() ? _activeService->UserName() : std::string(); }

// The type is checked on registration, so a wrong component throws here and does not pass for a
// missing registry later. Null is accepted and clears the registration.
void GameServiceManager::SetAchievementsController(Engine::Component* controller) {
    if (controller && !dynamic_cast<IAchievementsController*>(controller))
        throw std::logic_error("GameServiceManager::SetAchievementsController: the component must implement IAchievementsController");
    _achievementsController = controller;
}

void GameServiceManager::SetLeaderboardController(Engine::Component* controller) {
    if (controller && !dynamic_cast<ILeaderboardController*>(controller))
        throw std::logic_error("GameServiceManager::SetLeaderboardController: the component must implement ILeaderboardController");
    _leaderboardController = controller;
}

// The interface is not related to Component by type, so only a dynamic_cast can cross over. A null
// component gives a null registry, which callers must check for.
IAchievementsController* GameServiceManager::AchievementsController() const {
    return dynamic_cast<IAchievementsController*>(_achievementsController.Get());
}

ILeaderboardController* GameServiceManager::LeaderboardController() const {
    return dynamic_cast<ILeaderboardController*>(_leaderboardController.Get());
}

}  // namespace GameServices
