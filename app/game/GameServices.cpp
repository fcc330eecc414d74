#include "app/game/GameServices.h"

#include "engine/storage/DataFolder.h"

namespace App {

GameServices::GameServices(const std::string& dataDir)
    : _notifications(std::make_unique<Platform::SimulatedNotificationService>(Engine::DataFolder(dataDir).FilePath("notifications.json"))),
      _games(std::make_unique<Platform::LocalGamesService>(Engine::DataFolder(dataDir).FilePath("games.json"))),
      _analytics(std::make_unique<Platform::FileAnalyticsService>(Engine::DataFolder(dataDir).FilePath("analytics.jsonl"))),
      _push(std::make_unique<Platform::SimulatedPushService>(Engine::DataFolder(dataDir).FilePath("push-token.txt"))) {
    Platform::ISoundService::Install(&_sound);
    Platform::IHapticsService::Install(&_haptics);
    Platform::INotificationService::Install(_notifications.get());
    Platform::IGamesPlatform::Install(_games.get());
    Platform::IAnalyticsService::Install(_analytics.get());
    Platform::IPushService::Install(_push.get());
}

GameServices::~GameServices() {
    Platform::ISoundService::Install(nullptr);
    Platform::IHapticsService::Install(nullptr);
    Platform::INotificationService::Install(nullptr);
    Platform::IGamesPlatform::Install(nullptr);
    Platform::IAnalyticsService::Install(nullptr);
    Platform::IPushService::Install(nullptr);
}

}  // namespace App
