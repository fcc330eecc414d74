#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

class Clock;
class WallClock;
class PlatformBackend;
class Renderer;
class AudioOutput;
class TweenManager;
class InputSystem;
class Settings;
class DataFolder;
class Resources;
class AddressableAssets;

// One running game: the clocks, the object world, scenes, routines, tweens, input, storage and
// the chosen backends, and the frame loop over them. Exactly one Runtime is current at a time
// (tests make a fresh one per case); engine facades reach it through Current().
class Runtime {
public:
    struct Options {
        Clock* clock = nullptr;          // required: real time source
        WallClock* wallClock = nullptr;  // required: the device's local clock
        std::string dataDir;             // empty: the platform's default data folder
        std::string contentDir = "content";
        uint64_t seed = 5489u;
    };

    explicit Runtime(const Options& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    void SetBackend(PlatformBackend* backend) { _backend = backend; }
    void SetRenderer(Renderer* renderer) { _renderer = renderer; }
    void SetAudio(AudioOutput* audio) { _audio = audio; }
    PlatformBackend* Backend() const { return _backend; }
    Renderer* GetRenderer() const { return _renderer; }
    AudioOutput* Audio() const { return _audio; }

    // One frame, as a list of named steps.
    void Frame();
    // The app is sent to the background or comes back; pending writes are flushed on pause.
    void SetPaused(bool paused);
    // Called once before the process ends: flushes everything that waits to be written.
    void Shutdown();
    bool IsPaused() const { return _paused; }
    // The game asks to end the run (the exit prompt's yes): the app's loop ends after the current
    // frame and shuts down as on any other quit. The same request as App().Quit(); a page on the
    // web cannot close itself, so the web loop never ends on it.
    void RequestQuit() { _application.Quit(); }
    bool QuitRequested() const { return _application.QuitRequested(); }

    World& GetWorld() { return _world; }
    SceneManager& Scenes() { return _scenes; }
    Time& GetTime() { return _time; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return *_tweens; }
    InputSystem& Input() { return *_input; }
    Random& Rng() { return _random; }
    Settings& GetSettings() { return *_settings; }
    DataFolder& Data() { return *_dataFolder; }
    Resources& GetResources() { return *_resources; }
    AddressableAssets& Assets() { return *_assets; }
    WallClock& Wall() { return *_wallClock; }
    Application& App() { return _application; }
    const std::string& ContentDir() const { return _contentDir; }

    // Things that must be flushed on pause and quit (the save file's deferred write, ...).
    Event<> Flushing;
    // The app went to the background (true) or came back (false), after the pause flush.
    Event<bool> PauseChanged;

private:
    void PollPlatformEvents();
    void AdvanceClocks();
    void DispatchInput();
    void RunUpdate();
    void ResumeRoutines();
    void StepTweens();
    void RunLateUpdate();
    void ResumeEndOfFrame();
    void ApplySafePoint();
    void RenderFrame();
    void MixAudio();
    void FlushPending();

    Clock& _clock;
    WallClock* _wallClock;
    std::string _contentDir;
    Time _time;
    World _world;
    SceneManager _scenes;
    RoutineScheduler _routines;
    Random _random;
    Application _application;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<DataFolder> _dataFolder;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<AddressableAssets> _assets;
    PlatformBackend* _backend = nullptr;
    Renderer* _renderer = nullptr;
    AudioOutput* _audio = nullptr;
    Runtime* _previous = nullptr;
    bool _paused = false;
};

}  // namespace Engine
