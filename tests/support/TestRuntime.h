#pragma once
#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"

namespace Tests {

// A fresh runtime on a manual clock with its own empty data folder, for engine-level tests.
class TestRuntime {
public:
    static constexpr double FrameSec = 1.0 / 60.0;

    explicit TestRuntime(uint64_t seed = 1);
    ~TestRuntime();

    Engine::Runtime& Rt() { return *_runtime; }
    Engine::World& World() { return _runtime->GetWorld(); }
    Engine::ManualClock& Clock() { return _clock; }
    Engine::ManualWallClock& Wall() { return *_wall; }
    Engine::HeadlessBackend& Backend() { return _backend; }
    const std::string& DataDir() const { return _dataDir; }

    // Advances the clock by one 1/60 s frame and runs the frame.
    void Step(int frames = 1);
    // Runs frames until `seconds` of real time have passed.
    void StepSeconds(double seconds);
    // Queues one pointer sample for finger `finger` and runs the frame that dispatches it.
    void SendPointer(Engine::PointerInput::Phase phase, Engine::Vector2 canvasPosition, int finger = 0);

private:
    std::string _dataDir;
    Engine::ManualClock _clock;
    std::unique_ptr<Engine::ManualWallClock> _wall;
    Engine::HeadlessBackend _backend;
    std::unique_ptr<Engine::Runtime> _runtime;
};

}  // namespace Tests
