/*
 * Owns one WebGL2 context from construction to destruction and uses it to clear the canvas. A
 * _context of 0 means that creation failed, and both Render and the destructor then do nothing.
 */
#include "app/web/WebClearRenderer.h"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace App {

WebClearRenderer::WebClearRenderer(Engine::Color clearColor) : _clearColor(clearColor) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.antialias = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    // Emscripten reports failure as zero or a negative code, so only positive values are stored.
    if (context <= 0) {
        Engine::Log::Error("WebGL2 is not available in this browser: the page runs without drawing");
        return;
    }
    _context = static_cast<int>(context);
    // GL calls act on the current context, so this must precede the first Render.
    emscripten_webgl_make_context_current(context);
}

WebClearRenderer::~WebClearRenderer() {
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void WebClearRenderer::Render(Engine::World&) {
    if (_context <= 0) return;
    int width = 0;
    int height = 0;
    // Read on every frame so that the viewport follows a resized canvas.
    emscripten_webgl_get_drawing_buffer_size(_context, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace App
