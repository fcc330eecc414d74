#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/input/PointerInput.h"

struct GLFWwindow;

namespace Engine {

// The browser page: a WebGL2 context on the page's canvas (through Emscripten's GLFW), sized to
// the canvas's place on the page in device pixels and re-sized whenever the page changes (a
// phone turned round). Each touch is its own finger (up to InputSystem::MaxFingers at once);
// the mouse is finger 0 while its button is down. The browser's back (popstate) and Escape are
// the back action; the page being hidden pauses the game and showing it again resumes.
class WebBackend final : public PlatformBackend {
public:
    static constexpr int MaxFingers = 10;

    // Null, with one logged error, when the browser offers no WebGL2.
    static std::unique_ptr<WebBackend> Create(const char* canvasSelector = "#canvas");
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void PollEvents(InputSystem& input) override;
    bool QuitRequested() const override { return false; }  // a page ends when its tab closes
    Vector2 CanvasSize() const override { return _canvasSize; }
    bool TakePauseChange(bool& paused) override;

    void FramebufferSize(int& width, int& height) const {
        width = _pixelWidth;
        height = _pixelHeight;
    }

    // The handlers below are called by the browser's event callbacks.
    void OnPointer(PointerInput::Phase phase, long touchId, bool isMouse, double cssX, double cssY);
    void OnBack() { ++_backRequests; }
    void OnVisibility(bool hidden);

private:
    WebBackend(GLFWwindow* window, const char* canvasSelector);
    void UpdateSize();
    int FingerFor(long touchId, bool allocate);

    GLFWwindow* _window;
    const char* _selector;
    Vector2 _canvasSize{720.0f, 1280.0f};
    double _cssWidth = 1.0, _cssHeight = 1.0;
    int _pixelWidth = 0, _pixelHeight = 0;
    std::vector<PointerInput> _pending;
    std::array<long, MaxFingers> _touchIds{};
    std::array<bool, MaxFingers> _fingerUsed{};
    bool _mouseDown = false;
    int _backRequests = 0;
    bool _pauseChanged = false;
    bool _paused = false;
};

}  // namespace Engine
