/*
 * Sets up a Runtime with a headless backend, manual clocks and a new data folder, and moves time
 * only when a test steps it. Step advances the clock before running the frame, so the frame sees
 * the new time. SendPointer and StepSeconds both go through Step.
 */
#include "tests/support/TestRuntime.h"

#include <atomic>
#include <unistd.h>

namespace Tests {

static std::string FreshDataDir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("popboard-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

TestRuntime::TestRuntime(uint64_t seed) : _dataDir(FreshDataDir()) {
    _wall = std::make_unique<Engine::ManualWallClock>(_clock, Engine::DateTime::FromParts(2026, 12, 22, 12, 0, 0));
    Engine::Runtime::Options options;
    options.clock = &_clock;
    options.wallClock = _wall.get();
    options.dataDir = _dataDir;
    options.contentDir = POPBOARD_CONTENT_DIR;
    options.seed = seed;
    _runtime = std::make_unique<Engine::Runtime>(options);
    _runtime->SetBackend(&_backend);
}

TestRuntime::~TestRuntime() {
    // The runtime goes before its folder, so nothing it may write during teardown lands after the
    // removal.
    _runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
}

void TestRuntime::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _clock.Advance(FrameSec);
        _runtime->Frame();
    }
}

void TestRuntime::SendPointer(Engine::PointerInput::Phase phase, Engine::Vector2 canvasPosition, int finger) {
    Engine::PointerInput input;
    input.phase = phase;
    input.finger = finger;
    input.canvasPosition = canvasPosition;
    // Injected before the step so that the sample is waiting when the frame runs. A tap therefore
    // takes two calls and two frames.
    _backend.Inject(input);
    Step();
}

void TestRuntime::StepSeconds(double seconds) {
    // The margin stops rounding from adding a frame: 1 s is 60 frames. Zero seconds runs none.
    const double end = _clock.NowSeconds() + seconds - 1e-9;
    while (_clock.NowSeconds() < end) Step();
}

}  // namespace Tests
