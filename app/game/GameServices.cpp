#include "app/game/GameServices.h"

#include "engine/storage/DataFolder.h"

namespace App {

GameServices::GameServices(const std::string& dataDir)
    : _notifications(std::make_unique<Platform::SimulatedNotificationService>(Engine::DataFolder(dataDir).FilePath("notifications.json"))) {
    Platform::ISoundService::Install(&_sound);
    Platform::IHapticsService::Install(&_haptics);
    Platform::INotificationService::Install(_notifications.get());
}

GameServices::~GameServices() {
    Platform::ISoundService::Install(nullptr);
    Platform::IHapticsService::Install(nullptr);
    Platform::INotificationService::Install(nullptr);
}

}  // namespace App
