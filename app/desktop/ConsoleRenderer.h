#pragma once
#include <memory>
#include <string>

#include "engine/core/Backend.h"

namespace Engine {
class Runtime;
class GlfwBackend;
class GlRenderer;
}  // namespace Engine

namespace App {

// The real renderer for a headless console run (`popboard --headless --render`): a hidden GL
// window whose renderer draws every frame the console steps, so `screenshot FILE` can save what a
// player would see. Input and time stay the console's. Needs a display (xvfb-run will do).
// It is the runtime's renderer: each frame is drawn by the GL renderer and then waited for,
// since the hidden window is never swapped, and a driver never made to finish its frames queues
// them (llvmpipe at 720x1280: about 110 MB more heap on a Free board).
class ConsoleRenderer : public Engine::Renderer {
public:
    // Drawable pixels per canvas unit when none is asked for: a 720 x 1280 canvas in 450 x 800.
    static constexpr float DefaultScale = 0.625f;
    static constexpr float MinScale = 0.1f, MaxScale = 2.0f;

    // Null, with one logged error, when this machine has no display or OpenGL 3.3 to draw with.
    // The hidden window is width x height pixels when both are given (the screen's shape of
    // --size), otherwise the runtime's canvas size times `scale` (MinScale to MaxScale; a smaller
    // window draws the same frame with fewer pixels, which long test runs want).
    static std::unique_ptr<ConsoleRenderer> Create(Engine::Runtime& runtime, float scale = DefaultScale, int width = 0, int height = 0);
    ~ConsoleRenderer() override;
    ConsoleRenderer(const ConsoleRenderer&) = delete;
    ConsoleRenderer& operator=(const ConsoleRenderer&) = delete;

    void Render(Engine::World& world) override;
    bool Capture(const Engine::World& world, const Engine::Camera& camera, int width, int height, std::vector<uint8_t>& rgba) override;
    const Engine::RenderStats* LastFrameStats() const override;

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
