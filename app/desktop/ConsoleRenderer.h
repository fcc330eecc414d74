#pragma once
#include <memory>
#include <string>

namespace Engine {
class Runtime;
class GlfwBackend;
class GlRenderer;
}  // namespace Engine

namespace App {

// The real renderer for a headless console run (`popboard --headless --render`): a hidden GL
// window whose renderer draws every frame the console steps, so `screenshot FILE` can save what a
// player would see. Input and time stay the console's. Needs a display (xvfb-run will do).
class ConsoleRenderer {
public:
    // Null, with one logged error, when this machine has no display or OpenGL 3.3 to draw with.
    // The hidden window is width x height pixels (the window's default size when either is 0).
    static std::unique_ptr<ConsoleRenderer> Create(Engine::Runtime& runtime, int width = 0, int height = 0);
    ~ConsoleRenderer();
    ConsoleRenderer(const ConsoleRenderer&) = delete;
    ConsoleRenderer& operator=(const ConsoleRenderer&) = delete;

    // The last drawn frame as a PNG; false (logged) when nothing has been drawn or the file fails.
    bool SaveScreenshot(const std::string& path) const;
    const char* RendererName() const;

private:
    ConsoleRenderer() = default;
    Engine::Runtime* _runtime = nullptr;
    std::unique_ptr<Engine::GlfwBackend> _window;
    std::unique_ptr<Engine::GlRenderer> _renderer;
};

}  // namespace App
