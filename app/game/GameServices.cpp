/*
 * Creates the platform services for one app run and publishes each through its interface's static
 * Install. Ownership stays with the GameServices object, since Install is given plain pointers.
 * Only one such object should live at a time, because destroying either of two would clear the
 * slots for both.
 */
#include "app/game/GameServices.h"

#include "engine/storage/DataFolder.h"

namespace App {

GameServices::GameServices(const std::string& dataDir)
    : _notifications(std::make_unique<Platform::SimulatedNotificationService>(Engine::DataFolder(dataDir).FilePath("notifications.json"))),
      _games(std::make_unique<Platform::LocalGamesService>(Engine::DataFolder(dataDir).FilePath("games.json"))),
      _analytics(std::make_unique<Platform::FileAnalyticsService>(Engine::DataFolder(dataDir).FilePath("analytics.jsonl"))),
      _push(std::make_unique<Platform::SimulatedPushService>(Engine::DataFolder(dataDir).FilePath("push-token.txt"))),
      _store(std::make_unique<Platform::TestStore>(Engine::DataFolder(dataDir).FilePath("store.json"))),
      _review(std::make_unique<Platform::HouseReviewService>(Engine::DataFolder(dataDir).FilePath("review.json"))) {
    // Runs after every member is built, so no half-made service is published.
    Platform::ISoundService::Install(&_sound);
    Platform::IAdsService::Install(&_ads);
    Platform::IPurchaseService::Install(_store.get());
    Platform::IReviewService::Install(_review.get());
    Platform::IReachabilityService::Install(&_network);
    Platform::IHapticsService::Install(&_haptics);
    Platform::INotificationService::Install(_notifications.get());
    Platform::IGamesPlatform::Install(_games.get());
    Platform::IAnalyticsService::Install(_analytics.get());
    Platform::IPushService::Install(_push.get());
}

GameServices::~GameServices() {
    // The destructor body runs before the members are destroyed, so the slots are emptied while
    // the services still exist. A service added to the constructor needs its matching line here.
    Platform::ISoundService::Install(nullptr);
    Platform::IHapticsService::Install(nullptr);
    Platform::INotificationService::Install(nullptr);
    Platform::IGamesPlatform::Install(nullptr);
    Platform::IAnalyticsService::Install(nullptr);
    Platform::IPushService::Install(nullptr);
    Platform::IAdsService::Install(nullptr);
    Platform::IPurchaseService::Install(nullptr);
    Platform::IReviewService::Install(nullptr);
    Platform::IReachabilityService::Install(nullptr);
}

}  // namespace App
