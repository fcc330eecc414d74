#include "app/desktop/ConsoleRenderer.h"

#include "engine/core/Runtime.h"

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/glfw/GlfwBackend.h"

namespace App {

std::unique_ptr<ConsoleRenderer> ConsoleRenderer::Create(Engine::Runtime& runtime, int width, int height) {
    Engine::GlfwBackend::Options windowOptions;
    windowOptions.visible = false;
    if (width > 0 && height > 0) {
        windowOptions.width = width;
        windowOptions.height = height;
    }
    auto window = Engine::GlfwBackend::Create(windowOptions);
    if (!window) return nullptr;  // GlfwBackend logged why
    std::unique_ptr<ConsoleRenderer> self(new ConsoleRenderer());
    self->_runtime = &runtime;
    Engine::GlfwBackend* windowPtr = window.get();
    Engine::GlRenderer::Options rendererOptions;
    rendererOptions.framebufferSize = [windowPtr](int& w, int& h) { windowPtr->FramebufferSize(w, h); };
    self->_window = std::move(window);
    self->_renderer = std::make_unique<Engine::GlRenderer>(rendererOptions);
    runtime.SetRenderer(self->_renderer.get());
    return self;
}

ConsoleRenderer::~ConsoleRenderer() {
    if (_runtime && _runtime->GetRenderer() == _renderer.get()) _runtime->SetRenderer(nullptr);
}

bool ConsoleRenderer::SaveScreenshot(const std::string& path) const { return _renderer->SaveScreenshot(path); }
const char* ConsoleRenderer::RendererName() const { return _renderer->RendererName(); }

}  // namespace App
