/*
 * Draws the console's world into a hidden window and waits for each frame to finish. Create checks
 * the scale, opens the window, builds the GL renderer on it and installs the wrapper as the
 * runtime's renderer; the drawing and query methods pass through to the GL renderer. The
 * destructor reaches back into the runtime to take itself out, so the runtime must outlive this
 * object.
 */
#include "app/desktop/ConsoleRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Backend.h"
#include "engine/core/World.h"

#include "engine/backend/gl/GlApi.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/glfw/GlfwBackend.h"

namespace App {

std::unique_ptr<ConsoleRenderer> ConsoleRenderer::Create(Engine::Runtime& runtime, float scale, int width, int height) {
    // Written as a negated range so that NaN fails too. The check applies even when width and
    // height are given and the scale goes unused.
    if (!(scale >= MinScale && scale <= MaxScale))
        throw std::logic_error("ConsoleRenderer::Create: the scale must be from " + std::to_string(MinScale) + " to " + std::to_string(MaxScale));
    const Engine::Vector2 canvas = runtime.Backend() ? runtime.Backend()->CanvasSize() : runtime.GetWorld().CanvasSize();
    Engine::GlfwBackend::Options windowOptions;
    windowOptions.visible = false;
    if (width > 0 && height > 0) {
        windowOptions.width = width;
        windowOptions.height = height;
    } else {
        // At the default scale a 720 x 1280 canvas gives 450 x 800; a tiny canvas still gets at
        // least one pixel each way.
        windowOptions.width = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
        windowOptions.height = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
    }
    auto window = Engine::GlfwBackend::Create(windowOptions);
    if (!window) return nullptr;  // GlfwBackend logged why
    std::unique_ptr<ConsoleRenderer> self(new ConsoleRenderer());
    self->_runtime = &runtime;
    Engine::GlfwBackend* windowPtr = window.get();
    Engine::GlRenderer::Options rendererOptions;
    // The lambda keeps a raw pointer, which stays valid when ownership moves to _window. _window
    // is declared before _renderer, so the renderer is destroyed first, with its window still
    // there.
    rendererOptions.framebufferSize = [windowPtr](int& w, int& h) { windowPtr->FramebufferSize(w, h); };
    self->_window = std::move(window);
    self->_renderer = std::make_unique<Engine::GlRenderer>(rendererOptions);
    runtime.SetRenderer(self.get());
    return self;
}

ConsoleRenderer::~ConsoleRenderer() {
    // Another renderer may have been installed since; that one is left in place.
    if (_runtime && _runtime->GetRenderer() == this) _runtime->SetRenderer(nullptr);
}

void ConsoleRenderer::Render(Engine::World& world) {
    _renderer->Render(world);
    // Waits for the frame as a swap would, without one, so the back buffer stays for
    // SaveScreenshot. A flush alone lets a console that steps frames as fast as it can run
    // ahead of the rasteriser, with every queued frame's buffers held by the driver.
    glFinish();
}

bool ConsoleRenderer::Capture(const Engine::World& world, const Engine::Camera& camera, int width, int height,
                              std::vector<uint8_t>& rgba) {
    return _renderer->Capture(world, camera, width, height, rgba);
}

const Engine::RenderStats* ConsoleRenderer::LastFrameStats() const { return _renderer->LastFrameStats(); }

bool ConsoleRenderer::SaveScreenshot(const std::string& path) const { return _renderer->SaveScreenshot(path); }
const char* ConsoleRenderer::RendererName() const { return _renderer->RendererName(); }

}  // namespace App
