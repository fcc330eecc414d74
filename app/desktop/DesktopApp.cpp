/*
 * Turns command-line arguments into options and runs the game in a desktop window. RunDesktop
 * opens the window, creates the runtime and hands it the backend, renderer and audio, registers
 * the scenes and then loops: runtime frame, optional screenshot, buffer swap, optional timing. The
 * services are locals passed to the runtime by pointer, so after the loop Shutdown runs while they
 * are still alive. A build without the desktop libraries gets a RunDesktop that logs an error and
 * fails.
 */
#include "app/desktop/DesktopApp.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/desktop/EmptyScene.h"
#include "app/desktop/FrameReport.h"
#include "app/desktop/RenderPreviewScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#if defined(POPBOARD_HAS_DESKTOP)
#include "engine/audio/AudioSystem.h"
#include "engine/backend/gl/GlClearRenderer.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/glfw/GlfwBackend.h"
#include "engine/backend/openal/OpenAlAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/time/WallClock.h"
#include "platform/browser/SystemBrowserService.h"
#endif

namespace App {

std::optional<std::string> DesktopOptions::ParseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. Returns false, with i unmoved, at the end of the list or for an
        // empty string.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--screenshot") {
            if (!value(screenshotPath)) return "--screenshot needs a file";
        } else if (arg == "--frames") {
            char* end = nullptr;
            if (!value(text)) return "--frames needs a number of frames";
            const long frames = std::strtol(text.c_str(), &end, 10);
            // *end shows text left over: "30x" stops at the x and is refused, and so is "abc",
            // which converts nothing. A number too big for long is clamped by strtol and then
            // fails the upper limit.
            if (*end != '\0' || frames < 1 || frames > 100000) return "--frames needs a whole number from 1 to 100000";
            screenshotFrames = static_cast<int>(frames);
        } else if (arg == "--scene") {
            if (!value(scene)) return "--scene needs a scene name";
        } else if (arg == "--size") {
            int w = 0, h = 0;
            char tail = 0;
            // The %c is there to catch a tail: "450x800" fills two fields and passes, while
            // "450x800p" fills three and is refused.
            if (!value(text) || std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
                return "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each";
            windowWidth = w;
            windowHeight = h;
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return "--data-dir needs a folder";
        } else if (arg == "--content-dir") {
            if (!value(contentDir)) return "--content-dir needs a folder";
        } else if (arg == "--frame-report") {
            char* end = nullptr;
            if (!value(text)) return "--frame-report needs a number of frames";
            const long frames = std::strtol(text.c_str(), &end, 10);
            if (*end != '\0' || frames < 1 || frames > 100000) return "--frame-report needs a whole number from 1 to 100000";
            frameReportFrames = static_cast<int>(frames);
        } else if (arg == "--play-to-board") {
            playTo = "board";
        } else if (arg == "--play-to") {
            if (!value(playTo) || (playTo != "board" && playTo != "menu" && playTo != "free" && playTo != "arcade"))
                return "--play-to needs board, menu, free or arcade";
        } else if (arg == "--clear-only") {
            clearOnly = true;
        } else if (arg == "--skip-layers") {
            if (!value(text)) return "--skip-layers needs a list such as backdrop,ui";
#if defined(POPBOARD_HAS_DESKTOP)
            // The GL renderer knows the layer names, so a build without it demands the list but
            // does not read it. A logic_error from the parser becomes the returned error text.
            try {
                skippedLayers = Engine::GlRenderer::ParseDrawLayers(text);
            } catch (const std::logic_error& e) {
                return std::string("--skip-layers: ") + e.what();
            }
#endif
        } else if (arg == "--count-fragments") {
            countFragments = true;
        } else if (arg == "--samples") {
            if (!value(text) || (text != "0" && text != "2" && text != "4")) return "--samples needs 0, 2 or 4";
            samples = std::atoi(text.c_str());
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!playTo.empty() && frameReportFrames == 0) return "--play-to goes with --frame-report FRAMES";
    if (clearOnly && frameReportFrames == 0) return "--clear-only goes with --frame-report FRAMES";
    return std::nullopt;
}

#if defined(POPBOARD_HAS_DESKTOP)

int RunDesktop(const DesktopOptions& options) {
    Engine::GlfwBackend::Options windowOptions;
    windowOptions.title = options.title;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // A timed run measures the frame, not the display's refresh interval.
    windowOptions.vsync = options.frameReportFrames == 0;
    std::unique_ptr<Engine::GlfwBackend> window = Engine::GlfwBackend::Create(windowOptions);
    if (!window) return 1;

    // The runtime gets pointers to both clocks, which are declared before it and so outlive it.
    Engine::SteadyClock clock;
    Engine::SystemWallClock wallClock;
    Engine::Runtime::Options runtimeOptions;
    runtimeOptions.clock = &clock;
    runtimeOptions.wallClock = &wallClock;
    runtimeOptions.dataDir = options.dataDir;
    runtimeOptions.contentDir = options.contentDir;
    runtimeOptions.seed = options.seed;
    Engine::Runtime runtime(runtimeOptions);
    runtime.App().Platform = "desktop";

    Engine::GlRenderer::Options rendererOptions;
    Engine::GlfwBackend* windowPtr = window.get();
    rendererOptions.framebufferSize = [windowPtr](int& w, int& h) { windowPtr->FramebufferSize(w, h); };
    // A negative count, the default, leaves the renderer's own setting in place.
    if (options.samples >= 0) rendererOptions.samples = options.samples;
    rendererOptions.skippedLayers = options.skippedLayers;
    rendererOptions.countShadedFragments = options.countFragments;
    Engine::GlRenderer renderer(rendererOptions);
    Engine::GlClearRenderer clearRenderer(rendererOptions.framebufferSize);
    Engine::AudioSystem audio(Engine::OpenAlAudioDevice::OpenOrNull());

    runtime.SetBackend(window.get());
    if (options.clearOnly) runtime.SetRenderer(&clearRenderer);
    else runtime.SetRenderer(&renderer);
    runtime.SetAudio(&audio);

    Engine::SceneManager& scenes = runtime.Scenes();
    // The app's scenes go in before the two built-in ones, so that SceneNameAt(0) is the app's
    // first scene when it registers some.
    if (options.registerScenes) options.registerScenes(scenes);
    RenderPreviewScene::Register(scenes);
    EmptyScene::Register(scenes);
    if (options.onRuntimeReady) options.onRuntimeReady(runtime);
    const std::string scene = options.scene.empty() ? scenes.SceneNameAt(0) : options.scene;
    // Checked before LoadScene so that a mistyped name ends with a message and code 2.
    if (!scenes.HasScene(scene)) {
        std::fprintf(stderr, "popboard: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    scenes.LoadScene(scene);

    // Links open in the desktop's browser while the window runs; the privacy policy is a page in
    // the content folder.
    Platform::SystemBrowserService browser(Platform::SystemBrowserService::DefaultOpener, options.contentDir);
    Platform::IBrowserService::Install(&browser);
    int exitCode = 0;
    const bool screenshot = !options.screenshotPath.empty();
    std::unique_ptr<FrameReport> report;
    if (options.frameReportFrames > 0) report = std::make_unique<FrameReport>(runtime, options.frameReportFrames, options.playTo, options.clearOnly);
    // The window's close button and the game's own quit (the exit prompt) both end the loop.
    for (int frame = 1; !window->QuitRequested() && !runtime.QuitRequested(); ++frame) {
        if (report) report->BeforeFrame();
        runtime.Frame();
        // frame counts from 1, so with 30 the picture is taken after the 30th frame. It is saved
        // before SwapBuffers, since the back buffer's contents are undefined after a swap.
        if (screenshot && frame >= options.screenshotFrames) {
            if (renderer.SaveScreenshot(options.screenshotPath)) Engine::Log::Info("Screenshot written to " + options.screenshotPath);
            else exitCode = 1;
            break;
        }
        // Swapping before AfterFrame puts the swap inside the time the report measures.
        window->SwapBuffers();
        if (report && report->AfterFrame()) {
            exitCode = report->ExitCode();
            break;
        }
    }
    runtime.Shutdown();
    // browser is a local, so the installed pointer is cleared before it goes out of scope; doing
    // this after Shutdown leaves the service installed while the runtime closes.
    Platform::IBrowserService::Install(nullptr);
    return exitCode;
}

#else

int RunDesktop(const DesktopOptions&) {
    Engine::Log::Error("This build has no desktop window (it needs libglfw3-dev, OpenGL and libopenal-dev)");
    return 1;
}

#endif

}  // namespace App
