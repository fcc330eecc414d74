/*
 * Turns GLFW's callbacks into queued pointer, back and key input and hands it to the InputSystem
 * at each poll. Create initialises GLFW, opens the window and makes its context current before the
 * constructor registers the callbacks, which find their object through the window's user pointer.
 * PollEvents lets GLFW run the callbacks, then drains what they gathered in a fixed order:
 * pointers, back presses, keys. Pause and quit stay behind as flags that the caller asks for
 * separately.
 */
#include "engine/backend/glfw/GlfwBackend.h"

#include <GLFW/glfw3.h>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

namespace {

void OnGlfwError(int code, const char* text) { Log::Warning(std::string("GLFW: ") + (text ? text : "unknown error") + " (" + std::to_string(code) + ")"); }

}  // namespace

std::unique_ptr<GlfwBackend> GlfwBackend::Create(const Options& options) {
    // GLFW accepts this call before glfwInit, so errors of the initialisation itself are logged
    // too.
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        Log::Error("No window can be opened: GLFW found no display (set DISPLAY, or run under xvfb-run)");
        return nullptr;
    }
    // Hints apply to windows created after them, so they all come before glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // macOS grants a 3.3 core context only when it is forward compatible.
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, 0);  // edges are smoothed by the renderer (shaders, or its own multisampled buffer)
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        Log::Error("No window can be opened: the display offers no OpenGL 3.3 core context");
        // No GlfwBackend exists yet whose destructor would do this.
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    // The interval belongs to the current context, so the context is made current first.
    glfwSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<GlfwBackend>(new GlfwBackend(window));
}

GlfwBackend::GlfwBackend(GLFWwindow* window) : _window(window) {
    _pending.reserve(64);
    // GLFW takes plain function pointers, so the lambdas below capture nothing and reach this
    // object through the user pointer; it has to be set before one of them runs.
    glfwSetWindowUserPointer(window, this);
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        GlfwBackend& self = From(w);
        double x = 0, y = 0;
        glfwGetCursorPos(w, &x, &y);
        // _mouseDown pairs each Down with one Up: a release whose press was not recorded, or was
        // already lifted by iconifying, queues nothing.
        if (action == GLFW_PRESS && !self._mouseDown) {
            self._mouseDown = true;
            self.Queue(PointerInput::Phase::Down, self.ToCanvas(x, y));
        } else if (action == GLFW_RELEASE && self._mouseDown) {
            self._mouseDown = false;
            self.Queue(PointerInput::Phase::Up, self.ToCanvas(x, y));
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        GlfwBackend& self = From(w);
        if (self._mouseDown) self.Queue(PointerInput::Phase::Move, self.ToCanvas(x, y));
    });
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) ++From(w)._backRequests;
        // GLFW's key codes for letters and digits are their upper-case characters.
        const bool character = (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) || (key >= GLFW_KEY_0 && key <= GLFW_KEY_9);
        // A held key arrives as GLFW_REPEAT, not GLFW_PRESS, so it is recorded once.
        if (character && action == GLFW_PRESS) From(w)._keysDown.push_back(static_cast<char>(key));
    });
    glfwSetWindowCloseCallback(window, [](GLFWwindow* w) { From(w)._quit = true; });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
        GlfwBackend& self = From(w);
        if (iconified && self._mouseDown) {
            double x = 0, y = 0;
            glfwGetCursorPos(w, &x, &y);
            // With the flag cleared here, a button release that arrives later queues no second Up.
            self._mouseDown = false;
            self.Queue(PointerInput::Phase::Up, self.ToCanvas(x, y));
        }
        self._pauseChanged = true;
        self._paused = iconified != 0;
    });
    UpdateCanvasSize();
}

GlfwBackend::~GlfwBackend() {
    glfwDestroyWindow(_window);
    // Shuts GLFW down for the whole process, so two of these backends cannot live side by side.
    glfwTerminate();
}

GlfwBackend& GlfwBackend::From(GLFWwindow* window) { return *static_cast<GlfwBackend*>(glfwGetWindowUserPointer(window)); }

void GlfwBackend::UpdateCanvasSize() {
    int width = 0, height = 0;
    glfwGetWindowSize(_window, &width, &height);
    // While iconified the window has no size: keep the last canvas so layouts do not collapse.
    if (width <= 0 || height <= 0) return;
    // Stored only when positive, which keeps ToCanvas from dividing by zero. This is the window's
    // size, not the framebuffer's, because cursor positions are in the same units.
    _windowWidth = width;
    _windowHeight = height;
    _canvasSize = CanvasScaler::CanvasSizeFor(static_cast<float>(width), static_cast<float>(height));
}

// One scale serves both axes, so the canvas has to share the window's proportions. With a canvas
// 720 wide on a window 450 wide the scale is 1.6, and the cursor at (225, 400) maps to (360, 640).
Vector2 GlfwBackend::ToCanvas(double x, double y) const {
    const float scale = _canvasSize.x / static_cast<float>(_windowWidth);
    return {static_cast<float>(x) * scale, static_cast<float>(y) * scale};
}

void GlfwBackend::Queue(PointerInput::Phase phase, Vector2 canvas) {
    PointerInput input;
    input.phase = phase;
    input.finger = 0;
    input.canvasPosition = canvas;
    _pending.push_back(input);
}

void GlfwBackend::PollEvents(InputSystem& input) {
    UpdateCanvasSize();  // before the events, so they map with the size they were made in
    glfwPollEvents();
    for (const PointerInput& p : _pending) input.Enqueue(p);
    _pending.clear();
    for (; _backRequests > 0; --_backRequests) input.EnqueueBack();
    for (char key : _keysDown) input.EnqueueKeyDown(key);
    _keysDown.clear();
    // Picks up a resize handled by this poll, so CanvasSize is current for the rest of the frame.
    UpdateCanvasSize();
}

bool GlfwBackend::QuitRequested() const { return _quit || glfwWindowShouldClose(_window); }

// Hands out each change once and leaves paused untouched when there is none. Only the latest state
// is kept: iconifying and restoring between two calls reports a single change, to false.
bool GlfwBackend::TakePauseChange(bool& paused) {
    if (!_pauseChanged) return false;
    _pauseChanged = false;
    paused = _paused;
    return true;
}

void GlfwBackend::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(_window, &width, &height); }

void GlfwBackend::SwapBuffers() { glfwSwapBuffers(_window); }

}  // namespace Engine
