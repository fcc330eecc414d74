/*
 * Owns the engine's subsystems and drives them through one frame at a time in a fixed order. The
 * newest instance becomes the current one, and destroying it brings back the one before. Frame
 * takes platform events and clocks first, then input, updates, routines and tweens, and after the
 * end-of-frame routines applies queued destruction and scene changes at a safe point before
 * drawing. Backend, renderer and audio are optional, so a frame can run without them.
 */
#include "engine/core/Runtime.h"

#include <stdexcept>

#include "engine/assets/AddressableAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/Backend.h"
#include "engine/core/Clock.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Settings.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

namespace {
Runtime* g_current = nullptr;
// Both clocks are checked while the members are being initialised, so a missing one throws before
// this instance becomes current.
Clock& RequireClock(const Runtime::Options& options) {
    if (!options.clock) throw std::logic_error("Runtime::Options::clock is required: pass a SteadyClock or a ManualClock");
    if (!options.wallClock) throw std::logic_error("Runtime::Options::wallClock is required: pass a SystemWallClock or a ManualWallClock");
    return *options.clock;
}
}  // namespace

Runtime::Runtime(const Options& options)
    : _clock(RequireClock(options)),
      _wallClock(options.wallClock),
      _contentDir(options.contentDir),
      _time(_clock),
      _world(),
      _scenes(_world),
      _routines(_time),
      _random(options.seed) {
    _previous = g_current;
    g_current = this;
    _tweens = std::make_unique<TweenManager>(_time);
    _input = std::make_unique<InputSystem>(_world);
    _dataFolder = std::make_unique<DataFolder>(options.dataDir.empty() ? DataFolder::DefaultPath(_application.ProductName) : options.dataDir);
    _settings = std::make_unique<Settings>(_dataFolder->FilePath("settings.json"));
    _resources = std::make_unique<Resources>(_contentDir);
    _assets = std::make_unique<AddressableAssets>(_contentDir);
    // An object that gets deactivated loses its routines, delayed calls and tweens here, without
    // waiting for their next due check.
    _world.AddDeactivationHook([this](GameObject& object) {
        _routines.StopOwnedByObject(object);
        _tweens->KillOwnedBy(object);
    });
}

Runtime::~Runtime() {
    // Objects go first, while the subsystems still exist and the current pointer has not yet been
    // put back, so their teardown code can still use both.
    _world.DestroyAll();
    _routines.StopAll();
    if (g_current == this) g_current = _previous;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("No Runtime is running: create an Engine::Runtime (or a HeadlessHarness) first");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::Frame() {
    PollPlatformEvents();
    AdvanceClocks();
    DispatchInput();
    RunUpdate();
    ResumeRoutines();
    StepTweens();
    RunLateUpdate();
    ResumeEndOfFrame();
    ApplySafePoint();
    RenderFrame();
    MixAudio();
}

void Runtime::PollPlatformEvents() {
    if (!_backend) return;
    _backend->PollEvents(*_input);
    bool paused = false;
    if (_backend->TakePauseChange(paused)) SetPaused(paused);
    _world.SetCanvasSize(_backend->CanvasSize());
}

void Runtime::AdvanceClocks() { _time.Advance(); }
void Runtime::DispatchInput() { _input->Dispatch(); }

void Runtime::RunUpdate() {
    _world.RunStarts();
    _world.RunUpdate();
}

void Runtime::ResumeRoutines() { _routines.ResumeDue(); }
void Runtime::StepTweens() { _tweens->Step(); }
void Runtime::RunLateUpdate() { _world.RunLateUpdate(); }
void Runtime::ResumeEndOfFrame() { _routines.ResumeEndOfFrame(); }

void Runtime::ApplySafePoint() {
    _world.ApplyDestruction();
    _scenes.ApplyPending();
    if (_settings->IsDirty()) _settings->Flush();
}

void Runtime::RenderFrame() {
    if (_renderer) _renderer->Render(_world);
}

void Runtime::MixAudio() {
    if (_audio) _audio->Mix(_time.UnscaledDeltaTime());
}

void Runtime::SetPaused(bool paused) {
    // Repeating the same state does nothing, so listeners hear only real changes; pausing flushes
    // before they are told, while resuming doesn't flush.
    if (_paused == paused) return;
    _paused = paused;
    if (paused) FlushPending();
    PauseChanged.Invoke(paused);
}

void Runtime::Shutdown() { FlushPending(); }

void Runtime::FlushPending() {
    // Listeners run first, so settings they change here are seen by the dirty check below.
    Flushing.Invoke();
    if (_settings->IsDirty()) _settings->Flush();
}

}  // namespace Engine
