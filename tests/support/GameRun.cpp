/*
 * Builds a Runtime with its clocks and platform services, drives it frame by frame, and can end
 * and rebuild it over the same data folder. Start makes the wall clock, then the services, then
 * the runtime; Stop takes the runtime down first and the services after it. Restart and Kill both
 * pass through that pair and differ in the Shutdown call and in what happens to the files. The
 * folder, the manual clock and the sound and haptics objects live through all runs, so what those
 * two services recorded is not reset here.
 */
#include "tests/support/GameRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Tests {

GameRun::GameRun() { Start(); }

GameRun::~GameRun() { Stop(false); }

void GameRun::Start() {
    _wall = std::make_unique<Engine::ManualWallClock>(_clock, Engine::DateTime::FromParts(2026, 12, 22, 12, 0, 0));
    _notifications = std::make_unique<Platform::SimulatedNotificationService>(_folder.File("notifications.json"));
    Platform::ISoundService::Install(&_sound);
    Platform::IHapticsService::Install(&_haptics);
    // Stop destroys the services before the next Start replaces this clock, so the raw pointer
    // held by the two lambdas stays valid as long as they do.
    Platform::INotificationService::Install(_notifications.get());
    // The games service, analytics and push keep their files in the data folder, as in the apps.
    const Engine::ManualWallClock* wall = _wall.get();
    _games = std::make_unique<Platform::LocalGamesService>(_folder.File("games.json"), [wall] { return wall->LocalNow(); });
    _analytics = std::make_unique<Platform::FileAnalyticsService>(_folder.File("analytics.jsonl"), Platform::FileAnalyticsService::DefaultMaxFileBytes,
                                                                  [wall] { return wall->LocalNow(); });
    _push = std::make_unique<Platform::SimulatedPushService>(_folder.File("push-token.txt"));
    Platform::IGamesPlatform::Install(_games.get());
    Platform::IAnalyticsService::Install(_analytics.get());
    Platform::IPushService::Install(_push.get());
    Engine::Runtime::Options options;
    options.clock = &_clock;
    options.wallClock = _wall.get();
    options.dataDir = _folder.Path();
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.seed = 1;
    _runtime = std::make_unique<Engine::Runtime>(options);
}

void GameRun::Stop(bool shutdown) {
    // Makes a repeated call harmless: without a runtime there is nothing left to take down.
    if (!_runtime) return;
    if (shutdown) _runtime->Shutdown();
    // The runtime goes while the services are still installed, since its teardown may use them.
    // The install slots are then cleared before the objects are deleted, so no slot points at
    // freed memory.
    _runtime.reset();
    Platform::ISoundService::Install(nullptr);
    Platform::IHapticsService::Install(nullptr);
    Platform::INotificationService::Install(nullptr);
    Platform::IGamesPlatform::Install(nullptr);
    Platform::IAnalyticsService::Install(nullptr);
    Platform::IPushService::Install(nullptr);
    _notifications.reset();
    _games.reset();
    _analytics.reset();
    _push.reset();
    // The log switch is shared by the whole process, so a test that turned logging off does not
    // silence the next run.
    Engine::Log::SetEnabled(true);
}

void GameRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _clock.Advance(FrameSec);
        _runtime->Frame();
    }
}

void GameRun::StepSeconds(double seconds) {
    // The small margin absorbs rounding in the summed frame times: 0.5 s takes 30 frames, not a
    // 31st because the sum fell a hair short. A time between frames rounds up, so 0.02 s takes 2.
    const double end = _clock.NowSeconds() + seconds - 1e-9;
    while (_clock.NowSeconds() < end) Step();
}

void GameRun::Restart() {
    Stop(true);
    Start();
}

void GameRun::Kill() {
    namespace fs = std::filesystem;
    // The teardown of a run writes what it still holds; a killed app writes nothing, so the
    // folder is put back to what was on disk before the teardown.
    std::map<fs::path, std::string> onDisk;
    // This snapshot has to come before Stop. If a file holds "1" and the teardown writes "2" and
    // adds a second file, the first goes back to "1" and the second is removed.
    for (const auto& entry : fs::recursive_directory_iterator(_folder.Path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        onDisk[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    Stop(false);
    // Paths are collected first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(_folder.Path()))
        if (entry.is_regular_file() && !onDisk.count(entry.path())) written.push_back(entry.path());
    for (const fs::path& path : written) fs::remove(path);
    for (const auto& [path, bytes] : onDisk) std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Start();
}

}  // namespace Tests
