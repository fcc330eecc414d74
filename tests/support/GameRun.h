#pragma once
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"
#include "platform/analytics/FileAnalyticsService.h"
#include "platform/games/LocalGamesService.h"
#include "platform/haptics/SimulatedHapticsService.h"
#include "platform/notifications/SimulatedNotificationService.h"
#include "platform/push/SimulatedPushService.h"
#include "platform/sound/NullSoundService.h"
#include "tests/support/ScratchFolder.h"

namespace Tests {

// A game-level run: a Runtime on a manual clock and a manual wall clock over a data folder that
// outlives restarts, with recording sound, haptics and notification services installed (the
// notification schedule lives in the data folder, as in the apps). Restart() ends the run the
// way an app ends (Shutdown, then teardown) and starts a new one on the same folder.
class GameRun {
public:
    static constexpr double FrameSec = 1.0 / 60.0;

    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Engine::Runtime& Rt() { return *_runtime; }
    Engine::World& World() { return _runtime->GetWorld(); }
    Engine::ManualWallClock& Wall() { return *_wall; }
    Platform::NullSoundService& Sound() { return _sound; }
    Platform::SimulatedHapticsService& Haptics() { return _haptics; }
    Platform::SimulatedNotificationService& Notifications() { return *_notifications; }
    Platform::LocalGamesService& Games() { return *_games; }
    Platform::FileAnalyticsService& Analytics() { return *_analytics; }
    Platform::SimulatedPushService& Push() { return *_push; }
    const std::string& DataDir() const { return _folder.Path(); }
    std::string DataFile(const std::string& name) const { return _folder.File(name); }

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Ends this run like an app that quits, and starts the next one on the same data folder.
    void Restart();
    // Ends this run like an app killed by the system (SIGKILL, a flat battery): nothing more is
    // written, the data folder keeps what was on disk at this moment; then the next run starts.
    void Kill();

private:
    void Start();
    void Stop(bool shutdown);

    ScratchFolder _folder{"game"};
    Engine::ManualClock _clock;
    std::unique_ptr<Engine::ManualWallClock> _wall;
    Platform::NullSoundService _sound;
    Platform::SimulatedHapticsService _haptics;
    std::unique_ptr<Platform::SimulatedNotificationService> _notifications;
    std::unique_ptr<Platform::LocalGamesService> _games;
    std::unique_ptr<Platform::FileAnalyticsService> _analytics;
    std::unique_ptr<Platform::SimulatedPushService> _push;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace Tests
