/*
 * Binds the window's own framebuffer each frame and clears its colour and depth over the whole
 * drawable size, which it asks for just before.
 */
#include "engine/backend/gl/GlClearRenderer.h"

#include <stdexcept>

#include "engine/backend/gl/GlApi.h"

namespace Engine {

GlClearRenderer::GlClearRenderer(std::function<void(int& width, int& height)> framebufferSize) : _framebufferSize(std::move(framebufferSize)) {
    if (!_framebufferSize) throw std::logic_error("GlClearRenderer needs the window's drawable size");
}

void GlClearRenderer::Render(World&) {
    int width = 0, height = 0;
    _framebufferSize(width, height);
    // With a zero size, as when minimised, no GL call is made.
    if (width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(0.97f, 0.86f, 0.90f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace Engine
