#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Runtime;
class SceneManager;
}  // namespace Engine

namespace App {

struct DesktopOptions {
    std::string title = "PopBoard";
    int windowWidth = 450;
    int windowHeight = 800;
    std::string dataDir;  // empty: the platform's data folder
    std::string contentDir = "content";
    uint64_t seed = 5489u;
    // Registers the app's scenes; the first one registered starts unless `scene` names another.
    std::function<void(Engine::SceneManager&)> registerScenes;
    // Called once the runtime exists, before the first scene loads (extra services, listeners).
    std::function<void(Engine::Runtime&)> onRuntimeReady;
    std::string scene;
    // With a path: draw `screenshotFrames` frames, write the last one as a PNG and quit.
    std::string screenshotPath;
    int screenshotFrames = 30;
    // With a count: time that many frames after a warm-up, print them as one JSON line and quit
    // (see FrameReport); the window does not wait for the display's refresh in this run.
    int frameReportFrames = 0;
    // With the frame report: where the bot takes the home scene first ("board": a live Classic
    // board; "menu": the menu after the first won level; "free": a live Free board; empty: nowhere).
    std::string playTo;
    // With the frame report: clear the window and swap, drawing nothing (the baseline of every
    // frame's cost).
    bool clearOnly = false;
    // Multisampling of the window's buffer (GlRenderer::Options::samples); -1 keeps the renderer's
    // default.
    int samples = -1;
    // For measuring only (GlRenderer::Options): the draw layers left out (--skip-layers
    // backdrop,board,...) and whether each frame counts its shaded fragments (--count-fragments).
    uint32_t skippedLayers = 0;
    bool countFragments = false;

    // Reads --screenshot FILE, --frames N, --scene NAME, --size WxH, --data-dir DIR,
    // --content-dir DIR, --samples N, --frame-report FRAMES, --play-to board|menu|free|arcade (and
    // --play-to-board, the same as --play-to board), --clear-only, --skip-layers LIST and
    // --count-fragments; any other argument is left
    // for the caller (returned as an error only when a known option lacks its value). Returns the
    // error text, or nothing.
    std::optional<std::string> ParseArguments(int argc, char** argv);
    static constexpr const char* Usage = "[--scene NAME] [--size WxH] [--samples 0|2|4] [--screenshot FILE.png --frames N] [--frame-report FRAMES [--play-to board|menu|free|arcade] [--clear-only] [--skip-layers LIST] [--count-fragments]] [--data-dir DIR] [--content-dir DIR]";
};

// The desktop game: a GLFW window, the GL renderer, OpenAL sound (silent without a sound card),
// the steady clock and the system's wall clock, running one frame per display refresh until the
// window closes. Also offers the scenes "render_preview" (a lit board and a UI panel) for visual
// checks and "empty" (a cleared screen) as the frame report's baseline. Returns the process exit
// code: 0, 1 when no window can be opened, the screenshot cannot be written or the frame report
// cannot reach its board, 2 for an unknown scene.
int RunDesktop(const DesktopOptions& options);

}  // namespace App
