#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "game/core/Singleton.h"
#include "game/services/IAchievementsController.h"
#include "game/services/IGameService.h"
#include "game/services/ILeaderboardController.h"

namespace GameServices {

// The game's one door to the games service: everything else asks this manager, which forwards
// to the active IGameService. Signed in means there is an active service and it says so; while
// signed out, the requests that answer answer at once (none, false, 0) after one log line and the
// achievement reports are dropped. Survives scene loads once created; it also hands the platform
// service its time, so the service's answers arrive on the main thread during Update.
class GameServiceManager : public Utilities::Singleton<GameServiceManager> {
public:
    // Makes a new service (GooglePlayService, or what SetServiceFactory gives), makes it active and
    // signs in with it. Every call replaces the active service.
    void Auth(std::function<void(bool)> onComplete, bool silent);
    bool IsAutheticated() const;
    void ReportProgress(const std::string& achievementId, float percentProgress);
    void ActivateAchievement(const std::string& achievementId);
    void LoadLeaderboard(const std::string& leaderboardGameId, int32_t maxRange, bool onlyFriends, TimeScope timeScope,
                         IGameService::LeaderboardAnswer onComplete);
    void ReportScore(const std::string& leaderboardGameId, int64_t scores, std::function<void(bool)> onComplete);
    void GetScore(const std::string& leaderboardGameId, std::function<void(int64_t)> onComplete);
    // The games service's own views (drawn by the game): when signed out, a sign-in first.
    static void ShowAchievements();
    static void ShowLeaderboard();
    std::string GetNickName() const;

    // The registries are components that implement the interfaces; they are held by handle.
    void SetAchievementsController(Engine::Component* controller);
    void SetLeaderboardController(Engine::Component* controller);
    IAchievementsController* AchievementsController() const;
    ILeaderboardController* LeaderboardController() const;

    IGameService* ActiveService() const { return _activeService.get(); }
    // What Auth makes; tests install FakeService here. Empty: GooglePlayService.
    static void SetServiceFactory(std::function<std::unique_ptr<IGameService>()> factory);

protected:
    void Awake() override;
    void Update() override;

private:
    // Runs a service routine, keeping its service alive until it ends even when Auth replaced it.
    static Engine::Task<void> Run(std::shared_ptr<IGameService> service, Engine::Task<void> routine);
    bool SignedIn() const { return _activeService && _activeService->IsAuthenticated(); }
    static void ShowView(const char* logStart, void (*open)());

    std::shared_ptr<IGameService> _activeService;
    Engine::Handle<Engine::Component> _achievementsController;
    Engine::Handle<Engine::Component> _leaderboardController;
};

}  // namespace GameServices
