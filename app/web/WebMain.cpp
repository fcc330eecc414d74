// The web entry point. The page's saved data lives in an IndexedDB-backed folder mounted at
// /persistent; it is read back before the first frame so that nothing saved in an earlier visit is
// overwritten by a fresh start. Then the runtime runs one frame per browser animation frame.
//
// Browser tests read the page's state through Module.popboardState(), which returns
// {"frames": N, "scene": "...", "storage": "ready" | "unavailable", "webgl": bool}.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/web/WebClearRenderer.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"

namespace {

constexpr const char* PlaceholderScene = "web_placeholder";

// Everything the page keeps alive between animation frames. Created once storage is ready and
// never destroyed: the page ends when the tab closes.
struct WebApp {
    Engine::SteadyClock clock;
    Engine::SystemWallClock wallClock;
    // Input and canvas facts for the frame loop until the web backend replaces it; the page's
    // visibility arrives as pause changes.
    Engine::HeadlessBackend backend;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<App::WebClearRenderer> renderer;
    bool storageReady = false;
    std::string stateJson;
};

WebApp& Web() {
    static WebApp app;
    return app;
}

void RegisterScenes(Engine::SceneManager& scenes) {
    // Stands in for the game's scenes until they are registered here.
    scenes.Register(PlaceholderScene, [](Engine::World& world) { world.CreateObject("PopBoard"); });
}

void Frame() {
    WebApp& app = Web();
    if (!app.runtime) return;
    app.runtime->Frame();
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    // Hidden means the player may never come back: the runtime flushes pending writes on pause.
    Web().backend.InjectPause(event->hidden != 0);
    return EM_TRUE;
}

void Start() {
    WebApp& app = Web();
    Engine::Runtime::Options options;
    options.clock = &app.clock;
    options.wallClock = &app.wallClock;
    options.contentDir = "/content";
    app.runtime = std::make_unique<Engine::Runtime>(options);
    app.runtime->App().Platform = "web";
    app.runtime->SetBackend(&app.backend);
    app.renderer = std::make_unique<App::WebClearRenderer>(Engine::Color{0.96f, 0.78f, 0.86f, 1.0f});
    app.runtime->SetRenderer(app.renderer.get());

    RegisterScenes(app.runtime->Scenes());
    app.runtime->Scenes().LoadScene(app.runtime->Scenes().SceneNameAt(0));

    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
}

}  // namespace

extern "C" {

// Called from JavaScript once IndexedDB has been read into /persistent (ok = 1) or could not be
// (ok = 0: private browsing, storage disabled). Without it the game still runs; saves then last
// only as long as the page.
EMSCRIPTEN_KEEPALIVE void popboard_storage_ready(int ok) {
    WebApp& app = Web();
    if (app.runtime) return;
    app.storageReady = ok != 0;
    if (!app.storageReady) Engine::Log::Warning("Saved data could not be read from IndexedDB: this visit keeps its progress in memory only");
    Start();
}

// The page's state as JSON, for browser tests. The returned text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* popboard_state() {
    WebApp& app = Web();
    nlohmann::json state;
    state["frames"] = app.runtime ? app.runtime->GetTime().FrameCount() : 0;
    state["scene"] = app.runtime ? app.runtime->Scenes().ActiveSceneName() : std::string();
    state["storage"] = !app.runtime ? "loading" : app.storageReady ? "ready" : "unavailable";
    state["webgl"] = app.renderer && app.renderer->HasContext();
    app.stateJson = state.dump();
    return app.stateJson.c_str();
}

}  // extern "C"

int main() {
    EM_ASM({
        Module.popboardState = function() { return JSON.parse(UTF8ToString(_popboard_state())); };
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
