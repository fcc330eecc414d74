// The web entry point. The page's saved data lives in an IndexedDB-backed folder mounted at
// /persistent; it is read back before the first frame so that nothing saved in an earlier visit is
// overwritten by a fresh start. Then the runtime runs one frame per browser animation frame on the
// page's WebGL2 canvas, with sound through Web Audio.
//
// The page opens the scene named by the address's `?scene=NAME` (an unknown name is logged and
// the game opens instead); without one it opens the game at its first scene (the consent window,
// then the home scene). The front-end showcase is a desktop scene only: the page does not carry it.
//
// Browser tests read the page's state through Module.popboardState(), which returns
// {"frames": N, "scene": "...", "storage": "loading" | "ready" | "unavailable", "webgl": bool,
//  "audio": bool, "sound": {"underruns": N, "queueBuffers": N, "music": [...], "renderingMusic": N}}
// and the play fields
// described in app/web/WebPageState.h (screens, buttons, board, game, canvasSize).
// Module.popboardCanvasToPage(x, y) turns a canvas point (720 units wide, origin top-left) into
// page coordinates of the <canvas> element, where a test's pointer has to go.
#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/game/GameServices.h"
#include "app/web/WebAdsState.h"
#include "app/web/WebPageState.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/openal/OpenAlAudioDevice.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/WallClock.h"
#include "game/progression/AvatarController.h"
#include "game/progression/WallpaperArea.h"
#include "game/scenes/GameScenes.h"
#include "platform/browser/SystemBrowserService.h"
#include "platform/haptics/WebHapticsService.h"
#include "platform/network/WebReachabilityService.h"
#include "platform/sound/SynthSoundService.h"

namespace {

// Everything the page keeps alive between animation frames. Created once storage is ready and
// never destroyed: the page ends when the tab closes. Members are declared so that the runtime,
// which points at the others, goes first if it ever is torn down.
struct WebApp {
    Engine::SteadyClock clock;
    Engine::SystemWallClock wallClock;
    std::unique_ptr<App::GameServices> services;
    std::unique_ptr<Engine::WebBackend> backend;
    std::unique_ptr<Engine::GlRenderer> renderer;
    std::unique_ptr<Engine::AudioSystem> audio;
    std::unique_ptr<Engine::Runtime> runtime;
    bool storageReady = false;
    bool firstFrameDrawn = false;
    bool musicStepAsked = false;  // an idle callback for the music render is pending
    std::string stateJson;
};

WebApp& Web() {
    static WebApp app;
    return app;
}

// A music loop is rendered in steps of this much of the main thread's time, so that the half
// minute of a wallpaper's loop does not stall a slow phone's page for a second. The steps run
// in the browser's idle time between frames (requestIdleCallback; on a page that never idles, at
// least every MusicStepAtLeastEveryMs), each a short task of its own instead of a longer frame.
constexpr double MusicStepSec = 0.006;
constexpr int MusicStepAtLeastEveryMs = 33;

void OpenAudio();

// Start-up work shows in the browser's performance timeline as "popboard:<what>" measures
// (scripts/measure-web-load.mjs names the long tasks by them).
void MarkStart(const char* what) {
    EM_ASM({ try { performance.mark('popboard:' + UTF8ToString($0) + ':start'); } catch (e) {} }, what);
}
void MarkEnd(const char* what) {
    EM_ASM({
        try {
            var name = 'popboard:' + UTF8ToString($0);
            performance.measure(name, name + ':start');
            performance.mark(name + ':end');
        } catch (e) {}
    }, what);
}

void Frame() {
    WebApp& app = Web();
    if (!app.runtime) return;
    const bool first = !app.firstFrameDrawn;
    if (first) MarkStart("first-frame");
    app.runtime->Frame();
    if (first) {
        MarkEnd("first-frame");
        app.firstFrameDrawn = true;
        // The page's loading screen (app/web/shell.html) leaves once the game shows.
        EM_ASM({ if (typeof popboardLoader !== 'undefined') popboardLoader.firstFrame(); });
    }
    // Opening OpenAL takes tens of milliseconds, and the browser keeps the page's audio suspended
    // until the first gesture anyway: it opens once the first frame is on screen.
    if (!app.audio) OpenAudio();
    if (app.services->Sound().RenderingMusicCount() > 0 && !app.musicStepAsked) {
        app.musicStepAsked = true;
        EM_ASM({
            var step = function(deadline) {
                // Further steps while the browser stays idle; one when the wait timed out.
                while (_popboard_render_music_step() && deadline && !deadline.didTimeout && deadline.timeRemaining() > 8) {}
            };
            if (typeof requestIdleCallback === 'function') requestIdleCallback(step, {timeout : $0});
            else setTimeout(step, 0);
        }, MusicStepAtLeastEveryMs);
    }
}

// Browsers keep a page's audio suspended until the player touches it. Emscripten's OpenAL resumes
// on the first touchstart or mousedown, which some browsers do not count as a gesture; this
// retries on every gesture that does count until the context is running.
void ResumeAudioOnGestures() {
    EM_ASM({
        var events = 'pointerup touchend click keydown'.split(' ');
        var resume = function() {
            var running = true;
            if (typeof AL !== 'undefined' && AL.contexts) {
                for (var id in AL.contexts) {
                    var context = AL.contexts[id];
                    if (context && context.audioCtx && context.audioCtx.state !== 'running') {
                        running = false;
                        context.audioCtx.resume();
                    }
                }
            }
            if (running) events.forEach(function(name) { document.removeEventListener(name, resume, true); });
        };
        events.forEach(function(name) { document.addEventListener(name, resume, true); });
    });
}

std::string RequestedScene() {
    const char* scene = emscripten_run_script_string(
        "(function(){try{return new URLSearchParams(window.location.search).get('scene')||'';}catch(e){return '';}})()");
    return scene ? std::string(scene) : std::string();
}

void OpenAudio() {
    WebApp& app = Web();
    MarkStart("audio-open");
    app.audio = std::make_unique<Engine::AudioSystem>(Engine::OpenAlAudioDevice::OpenOrNull());
    ResumeAudioOnGestures();
    app.runtime->SetAudio(app.audio.get());
    app.services->Sound().AudioChanged();
    MarkEnd("audio-open");
}

void Start() {
    WebApp& app = Web();
    MarkStart("start");
    app.backend = Engine::WebBackend::Create("#canvas");
    if (!app.backend) {
        EM_ASM({ document.getElementById('status').textContent = 'PopBoard needs a browser with WebGL2.'; });
        return;
    }

    Engine::Runtime::Options options;
    options.clock = &app.clock;
    options.wallClock = &app.wallClock;
    options.contentDir = "/content";
    options.dataDir = Engine::DataFolder::DefaultPath("PopBoard");
    app.services = std::make_unique<App::GameServices>(options.dataDir);
    app.services->Sound().RenderMusicInSteps(MusicStepSec);
    app.runtime = std::make_unique<Engine::Runtime>(options);
    app.runtime->App().Platform = "web";
    // Links (the privacy policy) open in a new tab of the player's browser for the page's whole life.
    static Platform::SystemBrowserService browser;
    Platform::IBrowserService::Install(&browser);
    // The phone vibrates through the browser (navigator.vibrate) where it can.
    static Platform::WebHapticsService haptics;
    Platform::IHapticsService::Install(&haptics);
    // The connection is the browser's own (navigator.onLine and its online and offline events).
    static Platform::WebReachabilityService reachability;
    Platform::IReachabilityService::Install(&reachability);

    Engine::GlRenderer::Options rendererOptions;
    Engine::WebBackend* backend = app.backend.get();
    rendererOptions.framebufferSize = [backend](int& width, int& height) { backend->FramebufferSize(width, height); };
    app.renderer = std::make_unique<Engine::GlRenderer>(rendererOptions);

    app.runtime->SetBackend(app.backend.get());
    app.runtime->SetRenderer(app.renderer.get());

    Engine::SceneManager& scenes = app.runtime->Scenes();
    Game::Scenes::RegisterGameScenes(scenes);
    std::string scene = RequestedScene();
    if (!scene.empty() && !scenes.HasScene(scene)) {
        Engine::Log::Warning("The address asks for a scene named '" + scene + "', which this build does not have: opening the game");
        scene.clear();
    }
    if (scene.empty()) scene = scenes.SceneNameAt(0);
    scenes.LoadScene(scene);
    MarkEnd("start");

    emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace

extern "C" {

// Called from JavaScript once IndexedDB has been read into /persistent (ok = 1) or could not be
// (ok = 0: private browsing, storage disabled). Without it the game still runs; saves then last
// only as long as the page.
EMSCRIPTEN_KEEPALIVE void popboard_storage_ready(int ok) {
    WebApp& app = Web();
    if (app.runtime || app.backend) return;
    app.storageReady = ok != 0;
    if (!app.storageReady) Engine::Log::Warning("Saved data could not be read from IndexedDB: this visit keeps its progress in memory only");
    Start();
}

// One step of the music loop being rendered (from the idle callback Frame asks for); 1 while
// another loop step is still to come.
EMSCRIPTEN_KEEPALIVE int popboard_render_music_step() {
    WebApp& app = Web();
    app.musicStepAsked = false;
    if (!app.services) return 0;
    app.services->Sound().RenderPendingMusic();
    return app.services->Sound().RenderingMusicCount() > 0 ? 1 : 0;
}

// The page's state as JSON, for browser tests. The returned text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* popboard_state() {
    WebApp& app = Web();
    nlohmann::json state;
    state["frames"] = app.runtime ? app.runtime->GetTime().FrameCount() : 0;
    state["scene"] = app.runtime ? app.runtime->Scenes().ActiveSceneName() : std::string();
    state["storage"] = !app.runtime ? "loading" : app.storageReady ? "ready" : "unavailable";
    state["webgl"] = app.backend != nullptr;
    state["audio"] = app.audio && !app.audio->IsSilent();
    // The sound output's health: underruns since it opened (the queue ran dry while the page
    // played), the music heard now and the loops still being rendered for it.
    if (app.services) {
        Platform::SynthSoundService& sound = app.services->Sound();
        const auto* openAl = app.audio ? dynamic_cast<const Engine::OpenAlAudioDevice*>(&app.audio->Device()) : nullptr;
        state["sound"] = {{"underruns", app.audio ? app.audio->Device().Underruns() : 0},
                          {"queueBuffers", openAl ? openAl->QueueBuffers() : 0},
                          {"music", sound.PlayingMusic()},
                          {"renderingMusic", sound.RenderingMusicCount()}};
    }
    App::WebPageState::Write(app.runtime.get(), state);
    if (app.services) state["ads"] = App::WebAdsState::Of(app.runtime.get(), app.services->Ads());
    app.stateJson = state.dump();
    return app.stateJson.c_str();
}

// The canvas's size in canvas units (720 wide; the height follows the element's aspect ratio).
EMSCRIPTEN_KEEPALIVE float popboard_canvas_width() {
    WebApp& app = Web();
    return app.runtime ? app.runtime->GetWorld().CanvasSize().x : 720.0f;
}
EMSCRIPTEN_KEEPALIVE float popboard_canvas_height() {
    WebApp& app = Web();
    return app.runtime ? app.runtime->GetWorld().CanvasSize().y : 1280.0f;
}

// For browser tests and screenshots: shows wallpaper `wallpaper` (1..9) behind the board and
// avatar `avatar` (1..12) on the avatar model as a preview, the way the shop previews them:
// nothing is saved and the music stays. 0 leaves that one as it is. 1 when what was asked shows.
EMSCRIPTEN_KEEPALIVE int popboard_preview(int wallpaper, int avatar) {
    using namespace Common::GameLogic;
    if (!Web().runtime) return 0;
    bool shown = true;
    if (wallpaper >= 1 && wallpaper <= WallpaperSystem::TypeWallpaperCount) {
        WallpaperSystem::WallpaperArea* area = WallpaperSystem::WallpaperArea::Find();
        shown = area && area->ShowWallpaper(area->LastConfig(), static_cast<WallpaperSystem::TypeWallpaperEnum>(wallpaper - 1));
    }
    if (avatar >= 1 && avatar <= AvatarSystem::AvatarVariantCount) {
        AvatarSystem::AvatarController* avatars = AvatarSystem::AvatarController::Find();
        if (avatars) avatars->SetAvatar(static_cast<AvatarSystem::AvatarVariantType>(avatar - 1));
        shown = shown && avatars;
    }
    return shown ? 1 : 0;
}

}  // extern "C"

int main() {
    EM_ASM({
        Module.popboardState = function() { return JSON.parse(UTF8ToString(_popboard_state())); };
        Module.popboardPreview = function(wallpaper, avatar) { return _popboard_preview(wallpaper, avatar) === 1; };
        Module.popboardCanvasToPage = function(x, y) {
            var rect = Module.canvas.getBoundingClientRect();
            return ({ x: rect.left + x * rect.width / _popboard_canvas_width(), y: rect.top + y * rect.height / _popboard_canvas_height() });
        };
        var ready = function(ok) { _popboard_storage_ready(ok ? 1 : 0); };
        try {
            FS.mkdir('/persistent');
            FS.mount(IDBFS, {}, '/persistent');
            FS.syncfs(true, function(err) { ready(!err); });
        } catch (e) {
            ready(false);
        }
    });
    return 0;
}
