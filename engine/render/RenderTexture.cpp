/*
 * Holds a render target's size and marks the texture changed when it differs.
 */
#include "engine/render/RenderTexture.h"

#include <stdexcept>

namespace Engine {

RenderTexture::RenderTexture(int width, int height) { Resize(width, height); }

void RenderTexture::Resize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::logic_error("RenderTexture: width and height must be positive");
    // Repeating the current size is not a change, so nothing is marked.
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    MarkChanged();
}

}  // namespace Engine
