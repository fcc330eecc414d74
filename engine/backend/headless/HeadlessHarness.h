#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"

namespace Engine {

// A whole headless run driven from outside: a manual frame clock, a manual wall clock, the
// headless backend and a Runtime wired to them. Tests, bots and the automation console all go
// through it, so what a script does is exactly what a test can do.
//
// Every input call (pointer, back, pause) queues the event and runs one frame, the frame that
// dispatches it; Tap runs two frames so that down and up arrive in separate frames.
class HeadlessHarness {
public:
    static constexpr double FrameSec = 1.0 / 60.0;

    struct Options {
        std::string dataDir;                  // empty: the platform's default data folder
        std::string contentDir = "content";
        uint64_t seed = 5489u;
        std::optional<DateTime> startTime;    // the wall clock's start; empty: the system's local now
        Vector2 canvasSize{720.0f, 1280.0f};
    };

    explicit HeadlessHarness(const Options& options);
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    // Loads a registered scene and runs its first frame. Register scenes through
    // Runtime().Scenes() before calling it; an unknown name is a programmer error.
    void Boot(const std::string& sceneName);
    bool IsBooted() const { return _booted; }

    // Frames of FrameSec each. Once the game has asked to quit (QuitRequested) no further frame
    // runs: the run is over and only teardown remains.
    void StepFrames(int frames);
    bool QuitRequested() const { return _runtime->QuitRequested(); }
    // Runs frames of FrameSec until `seconds` of real time have passed (none for 0).
    void AdvanceRealSeconds(double seconds);

    // The device's local clock only; frame time is untouched.
    void ShiftWallClock(double seconds);
    void SetWallClock(DateTime now);
    DateTime WallNow() const { return _wallClock->LocalNow(); }

    void PointerDown(float x, float y, int finger = 0);
    void PointerMove(float x, float y, int finger = 0);
    void PointerUp(float x, float y, int finger = 0);
    void Tap(float x, float y, int finger = 0);
    void Back();
    void Pause(bool paused);

    Engine::Runtime& Runtime() { return *_runtime; }
    HeadlessBackend& Backend() { return _backend; }
    ManualClock& FrameClock() { return _clock; }

private:
    void RequireBooted(const char* operation) const;
    void InjectAndStep(PointerInput::Phase phase, float x, float y, int finger);

    ManualClock _clock;
    std::unique_ptr<ManualWallClock> _wallClock;
    HeadlessBackend _backend;
    std::unique_ptr<Engine::Runtime> _runtime;
    double _clockBaseSec = 0;
    uint64_t _framesSinceBase = 0;
    bool _booted = false;
};

}  // namespace Engine
