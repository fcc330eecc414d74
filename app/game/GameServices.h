#pragma once
#include <memory>
#include <string>

#include "platform/analytics/FileAnalyticsService.h"
#include "platform/games/LocalGamesService.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/haptics/SimulatedHapticsService.h"
#include "platform/network/SimulatedReachabilityService.h"
#include "platform/notifications/SimulatedNotificationService.h"
#include "platform/push/SimulatedPushService.h"
#include "platform/review/HouseReviewService.h"
#include "platform/sound/SynthSoundService.h"
#include "platform/store/TestStore.h"

namespace App {

// The outside services one app run talks to, installed for the game while this object lives.
// Desktop, web and headless runs use the simulated services and the synthesised sound (silent
// where the run has no audio system); the notification schedule lives in the data folder so a
// later run sees what an earlier one scheduled. Ads come from the house network, purchases from the
// test store (what it sold is kept in the data folder), the review prompt is the house card, and
// the network is the simulated one (the page installs its browser's own over it).
class GameServices {
public:
    explicit GameServices(const std::string& dataDir);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    Platform::SimulatedNotificationService& Notifications() { return *_notifications; }
    Platform::SimulatedHapticsService& Haptics() { return _haptics; }
    Platform::SynthSoundService& Sound() { return _sound; }
    Platform::LocalGamesService& Games() { return *_games; }
    Platform::FileAnalyticsService& Analytics() { return *_analytics; }
    Platform::SimulatedPushService& Push() { return *_push; }
    Platform::HouseAdNetwork& Ads() { return _ads; }
    Platform::TestStore& Store() { return *_store; }
    Platform::HouseReviewService& Review() { return *_review; }
    Platform::SimulatedReachabilityService& Network() { return _network; }

private:
    Platform::SynthSoundService _sound;
    Platform::SimulatedHapticsService _haptics;
    std::unique_ptr<Platform::SimulatedNotificationService> _notifications;
    // The games service, analytics and push keep their files in the data folder too.
    std::unique_ptr<Platform::LocalGamesService> _games;
    std::unique_ptr<Platform::FileAnalyticsService> _analytics;
    std::unique_ptr<Platform::SimulatedPushService> _push;
    Platform::HouseAdNetwork _ads;
    Platform::SimulatedReachabilityService _network;
    std::unique_ptr<Platform::TestStore> _store;
    std::unique_ptr<Platform::HouseReviewService> _review;
};

}  // namespace App
