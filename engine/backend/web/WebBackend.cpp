/*
 * Turns a browser page's touch, mouse, Escape, history and visibility events into the engine's
 * input. The callbacks run between frames and only record: pointer samples go into a pending list,
 * back presses into counters, and a visibility change into a flag. PollEvents then measures the
 * canvas again and hands the samples and back presses to the input system, while TakePauseChange
 * passes on the visibility change separately. Outside Emscripten, Create logs an error and returns
 * null, but the finger and pointer bookkeeping still compiles.
 */
#include "engine/backend/web/WebBackend.h"

#if defined(__EMSCRIPTEN__)
#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasScaler.h"

namespace Engine {

#if defined(__EMSCRIPTEN__)

namespace {

WebBackend& Self(void* user) { return *static_cast<WebBackend*>(user); }

// A cancelled touch counts as Up, so a finger the browser takes away does not stay pressed.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    const PointerInput::Phase phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerInput::Phase::Down
                                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerInput::Phase::Move
                                                                           : PointerInput::Phase::Up;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event also lists fingers that did nothing this time; without the isChanged test,
        // lifting one finger would send Up for those still resting on the canvas.
        if (t.isChanged) Self(user).OnPointer(phase, t.identifier, false, t.targetX, t.targetY);
    }
    return EM_TRUE;  // no emulated mouse events, no page scrolling or zooming under a finger
}

// Leaving the canvas falls through to Up, which ends a drag at the edge. OnPointer drops that Up
// when the button was not down.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const PointerInput::Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? PointerInput::Phase::Down
                                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? PointerInput::Phase::Move
                                                                           : PointerInput::Phase::Up;
    Self(user).OnPointer(phase, -1, true, event->targetX, event->targetY);
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* user) {
    // Holding Escape makes the browser repeat keydown; only the first press counts as a back.
    if (std::string(event->key) != "Escape" || event->repeat) return EM_FALSE;
    Self(user).OnBack();
    return EM_TRUE;
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    Self(user).OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const char* canvasSelector) {
    if (!glfwInit()) {
        Log::Error("The page cannot draw: GLFW did not start");
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_SAMPLES, 0);  // edges are smoothed by the renderer (shaders, or its own multisampled buffer)
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);  // the renderer draws the scene straight into the canvas
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
    // A canvas not laid out yet measures zero, so 450 x 800 stands in. This size is provisional:
    // the constructor's UpdateSize sets the real one in device pixels.
    GLFWwindow* window = glfwCreateWindow(cssWidth > 0 ? static_cast<int>(cssWidth) : 450, cssHeight > 0 ? static_cast<int>(cssHeight) : 800,
                                          "PopBoard", nullptr, nullptr);
    if (!window) {
        Log::Error("The page cannot draw: this browser offers no WebGL2");
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    return std::unique_ptr<WebBackend>(new WebBackend(window, canvasSelector));
}

// The selector is kept as a pointer, not copied, so its string must outlive the backend. The
// callbacks hold this object's address until the destructor removes them.
WebBackend::WebBackend(GLFWwindow* window, const char* canvasSelector) : _window(window), _selector(canvasSelector) {
    _pending.reserve(64);
    emscripten_set_touchstart_callback(_selector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(_selector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(_selector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(_selector, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(_selector, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(_selector, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(_selector, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(_selector, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    // The browser's back: keep one page state of our own in the history and count each time the
    // player leaves it; PollEvents collects the count.
    EM_ASM({
        Module.popboardBackCount = 0;
        try {
            // The extra entry lets a back press pop a state without leaving the page. The listener
            // pushes a new one each time so that the next press is caught too. If the history
            // calls throw, the page runs on without them.
            history.pushState({popboard : 1}, "");
            window.addEventListener("popstate", function() {
                Module.popboardBackCount++;
                history.pushState({popboard : 1}, "");
            });
        } catch (e) {
        }
    });
    UpdateSize();
}

WebBackend::~WebBackend() {
    // Listeners go first, since they would otherwise call into a destroyed object. This removes
    // every listener registered through Emscripten's HTML5 API, not just the ones added here.
    emscripten_html5_remove_all_event_listeners();
    glfwDestroyWindow(_window);
    glfwTerminate();
}

void WebBackend::UpdateSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(_selector, &cssWidth, &cssHeight);
    if (cssWidth <= 0 || cssHeight <= 0) return;  // hidden: keep the last size
    const double ratio = emscripten_get_device_pixel_ratio();
    // Adding 0.5 rounds to the nearest pixel: 411 CSS pixels at ratio 2.625 give 1078.875, hence
    // 1079 rather than 1078.
    const int width = static_cast<int>(cssWidth * ratio + 0.5), height = static_cast<int>(cssHeight * ratio + 0.5);
    // Setting a canvas's size clears it even when the numbers are the same, so it is done only on
    // a real change.
    if (width != _pixelWidth || height != _pixelHeight) {
        emscripten_set_canvas_element_size(_selector, width, height);
        _pixelWidth = width;
        _pixelHeight = height;
    }
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    _canvasSize = CanvasScaler::CanvasSizeFor(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
}

void WebBackend::PollEvents(InputSystem& input) {
    UpdateSize();
    // Reads and zeroes the page's counter in one go, adding to the presses Escape has already
    // counted.
    _backRequests += EM_ASM_INT({
        var n = Module.popboardBackCount | 0;
        Module.popboardBackCount = 0;
        return n;
    });
    for (const PointerInput& p : _pending) input.Enqueue(p);
    _pending.clear();
    // Back presses follow all pointer samples of the same poll, whatever order they happened in.
    for (; _backRequests > 0; --_backRequests) input.EnqueueBack();
}

#else

// Native builds compile the web backend only to keep it honest; it never opens.
std::unique_ptr<WebBackend> WebBackend::Create(const char*) {
    Log::Error("The web backend runs only in a browser build");
    return nullptr;
}
WebBackend::WebBackend(GLFWwindow* window, const char* canvasSelector) : _window(window), _selector(canvasSelector) {}
WebBackend::~WebBackend() = default;
void WebBackend::UpdateSize() {}
void WebBackend::PollEvents(InputSystem& input) {
    for (const PointerInput& p : _pending) input.Enqueue(p);
    _pending.clear();
}

#endif

// Maps a browser touch id to the lowest free slot. Touches 7 and 9 become fingers 0 and 1; if 7
// lifts and 12 lands, 12 becomes finger 0 while 9 stays 1. A freed slot keeps its old id, so a
// match counts only while the slot is in use.
int WebBackend::FingerFor(long touchId, bool allocate) {
    for (int i = 0; i < MaxFingers; ++i)
        if (_fingerUsed[static_cast<size_t>(i)] && _touchIds[static_cast<size_t>(i)] == touchId) return i;
    if (!allocate) return -1;
    for (int i = 0; i < MaxFingers; ++i)
        if (!_fingerUsed[static_cast<size_t>(i)]) {
            _fingerUsed[static_cast<size_t>(i)] = true;
            _touchIds[static_cast<size_t>(i)] = touchId;
            return i;
        }
    return -1;  // more fingers than the game follows: this one is ignored
}

void WebBackend::OnPointer(PointerInput::Phase phase, long touchId, bool isMouse, double cssX, double cssY) {
    int finger = 0;
    if (isMouse) {
        if (phase == PointerInput::Phase::Down) {
            if (_mouseDown) return;
            _mouseDown = true;
        } else if (!_mouseDown) {
            return;  // moving without the button down is no finger
        } else if (phase == PointerInput::Phase::Up) {
            _mouseDown = false;
        }
    } else {
        // Only Down may claim a slot, so the moves and the lift of an ignored touch are dropped as
        // well.
        finger = FingerFor(touchId, phase == PointerInput::Phase::Down);
        if (finger < 0) return;
        if (phase == PointerInput::Phase::Up) _fingerUsed[static_cast<size_t>(finger)] = false;
    }
    // One factor serves both axes. With a canvas 720 units wide shown at 360 CSS pixels it is 2,
    // so a touch at (90, 100) lands at (180, 200). It uses the size from the latest UpdateSize,
    // not the one at delivery.
    const float scale = _cssWidth > 0 ? _canvasSize.x / static_cast<float>(_cssWidth) : 1.0f;
    PointerInput input;
    input.phase = phase;
    input.finger = finger;
    input.canvasPosition = {static_cast<float>(cssX) * scale, static_cast<float>(cssY) * scale};
    _pending.push_back(input);
}

void WebBackend::OnVisibility(bool hidden) {
    _pauseChanged = true;
    _paused = hidden;
}

// Reports a change once and leaves the argument alone when there is none. Only the latest state is
// kept: hiding and showing the page between two calls yields a single report of false.
bool WebBackend::TakePauseChange(bool& paused) {
    if (!_pauseChanged) return false;
    _pauseChanged = false;
    paused = _paused;
    return true;
}

}  // namespace Engine
