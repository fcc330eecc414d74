/*
 * Drives a Runtime frame by frame on a clock the harness sets itself, with input injected through
 * the headless backend. Boot comes first: it loads a scene and runs one frame, and the stepping
 * and input calls throw until then. Each pointer, back or pause call queues one event and steps
 * one frame, so that frame is over when the call returns. Once the runtime wants to quit, no
 * further frames run.
 */
#include "engine/backend/headless/HeadlessHarness.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace Engine {

HeadlessHarness::HeadlessHarness(const Options& options) : _backend(options.canvasSize) {
    // Without a start time the run begins at the machine's local time, so a run that depends on
    // the date should pass one.
    const DateTime start = options.startTime ? *options.startTime : SystemWallClock().LocalNow();
    _wallClock = std::make_unique<ManualWallClock>(_clock, start);
    Engine::Runtime::Options runtimeOptions;
    runtimeOptions.clock = &_clock;
    runtimeOptions.wallClock = _wallClock.get();
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.contentDir = options.contentDir;
    runtimeOptions.seed = options.seed;
    // Built last because its options point at both clocks, which must exist by then.
    _runtime = std::make_unique<Engine::Runtime>(runtimeOptions);
    _runtime->SetBackend(&_backend);
}

HeadlessHarness::~HeadlessHarness() {
    // Whatever waits to be written (settings, the save file) reaches the disk before teardown.
    try {
        _runtime->Shutdown();
    } catch (const std::exception& e) {
        // An exception leaving a destructor would terminate the program, so the failure is logged
        // instead.
        Log::Error(std::string("HeadlessHarness: flushing at shutdown failed: ") + e.what());
    }
}

void HeadlessHarness::Boot(const std::string& sceneName) {
    if (_booted) throw std::logic_error("HeadlessHarness::Boot called twice; boot once, then load scenes through the SceneManager");
    SceneManager& scenes = _runtime->Scenes();
    if (!scenes.HasScene(sceneName))
        throw std::logic_error("HeadlessHarness::Boot: no scene named '" + sceneName + "' is registered; register it on Runtime().Scenes() first");
    scenes.LoadScene(sceneName);
    // Outside any frame this is a safe point, so the scene is built now and its first frame
    // is the next one.
    scenes.ApplyPending();
    // Set before StepFrames, which would throw through RequireBooted otherwise, and after the
    // loading, so a load that throws leaves the harness unbooted.
    _booted = true;
    StepFrames(1);
}

void HeadlessHarness::RequireBooted(const char* operation) const {
    if (!_booted) throw std::logic_error(std::string("HeadlessHarness::") + operation + " before Boot: boot a scene first");
}

void HeadlessHarness::StepFrames(int frames) {
    RequireBooted("StepFrames");
    if (frames < 0) throw std::logic_error("HeadlessHarness::StepFrames: the frame count must not be negative");
    // Quit is checked before each frame, so a request made during one drops the rest; a count of 0
    // runs nothing.
    for (int i = 0; i < frames && !_runtime->QuitRequested(); ++i) {
        // Frame times are counted from a base rather than summed, so a long run does not drift
        // off whole seconds; a clock moved from outside becomes the new base.
        if (_clock.NowSeconds() != _clockBaseSec + static_cast<double>(_framesSinceBase) * FrameSec) {
            _clockBaseSec = _clock.NowSeconds();
            _framesSinceBase = 0;
        }
        ++_framesSinceBase;
        // One multiplication per frame: the 60th from a base of 0 is set to 60 * FrameSec, rounded
        // once instead of 60 times. The comparison above repeats this expression, so it can test
        // for exact equality.
        _clock.Set(_clockBaseSec + static_cast<double>(_framesSinceBase) * FrameSec);
        _runtime->Frame();
    }
}

void HeadlessHarness::AdvanceRealSeconds(double seconds) {
    RequireBooted("AdvanceRealSeconds");
    // An infinite span would keep the loop below running until something asked to quit.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::logic_error("HeadlessHarness::AdvanceRealSeconds: seconds must be finite and not negative");
    // The tolerance keeps accumulated rounding of 1/60 steps from adding a stray frame.
    const double end = _clock.NowSeconds() + seconds - 1e-9;
    while (_clock.NowSeconds() < end && !_runtime->QuitRequested()) StepFrames(1);
}

// Negative seconds are accepted and turn the time back. No frame is stepped here; the next one is
// the first to run with the new time.
void HeadlessHarness::ShiftWallClock(double seconds) {
    if (!std::isfinite(seconds)) throw std::logic_error("HeadlessHarness::ShiftWallClock: seconds must be finite");
    _wallClock->Shift(seconds);
}

void HeadlessHarness::SetWallClock(DateTime now) { _wallClock->Set(now); }

void HeadlessHarness::InjectAndStep(PointerInput::Phase phase, float x, float y, int finger) {
    RequireBooted("pointer input");
    PointerInput input;
    input.phase = phase;
    input.finger = finger;
    input.canvasPosition = {x, y};
    // Queued before the step, so that this very frame's poll picks it up.
    _backend.Inject(input);
    StepFrames(1);
}

void HeadlessHarness::PointerDown(float x, float y, int finger) { InjectAndStep(PointerInput::Phase::Down, x, y, finger); }
void HeadlessHarness::PointerMove(float x, float y, int finger) { InjectAndStep(PointerInput::Phase::Move, x, y, finger); }
void HeadlessHarness::PointerUp(float x, float y, int finger) { InjectAndStep(PointerInput::Phase::Up, x, y, finger); }

// Spans two frames, the press in the first and the release in the second, so the pointer is seen
// held in between.
void HeadlessHarness::Tap(float x, float y, int finger) {
    PointerDown(x, y, finger);
    PointerUp(x, y, finger);
}

void HeadlessHarness::Back() {
    RequireBooted("Back");
    _backend.InjectBack();
    StepFrames(1);
}

// The backend flags a change even when the state is the same, so a repeated Pause(true) is
// reported again.
void HeadlessHarness::Pause(bool paused) {
    RequireBooted("Pause");
    _backend.InjectPause(paused);
    StepFrames(1);
}

}  // namespace Engine
