#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/input/PointerInput.h"

struct GLFWwindow;

namespace Engine {

// The desktop window: a freely resizable GLFW window (portrait at first) with an OpenGL 3.3 core
// context (the GL renderer draws into it). The canvas follows the window's shape through
// CanvasScaler, re-read every frame, so a resize re-lays out the screens. The mouse is finger 0 while its left button is down; Escape is the back action,
// closing the window quits, iconifying pauses (and lifts a finger that was down).
class GlfwBackend final : public PlatformBackend {
public:
    struct Options {
        std::string title = "PopBoard";
        int width = 450;
        int height = 800;
        bool visible = true;
        bool vsync = true;  // swap with the display's refresh
    };

    // Null, with one logged error, when there is no display or no OpenGL 3.3 driver.
    static std::unique_ptr<GlfwBackend> Create(const Options& options);
    ~GlfwBackend() override;
    GlfwBackend(const GlfwBackend&) = delete;
    GlfwBackend& operator=(const GlfwBackend&) = delete;

    void PollEvents(InputSystem& input) override;
    bool QuitRequested() const override;
    Vector2 CanvasSize() const override { return _canvasSize; }
    bool TakePauseChange(bool& paused) override;

    void RequestQuit() { _quit = true; }
    // The drawable size in pixels (zero while iconified).
    void FramebufferSize(int& width, int& height) const;
    void SwapBuffers();

private:
    explicit GlfwBackend(GLFWwindow* window);
    static GlfwBackend& From(GLFWwindow* window);
    void UpdateCanvasSize();
    Vector2 ToCanvas(double x, double y) const;
    void Queue(PointerInput::Phase phase, Vector2 canvas);

    GLFWwindow* _window;
    Vector2 _canvasSize{720.0f, 1280.0f};
    int _windowWidth = 1, _windowHeight = 1;
    std::vector<PointerInput> _pending;
    int _backRequests = 0;
    std::vector<char> _keysDown;  // letters and digits pressed since the last poll
    bool _mouseDown = false;
    bool _pauseChanged = false;
    bool _paused = false;
    bool _quit = false;
};

}  // namespace Engine
