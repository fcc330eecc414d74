#pragma once
#include "engine/render/Texture.h"

namespace Engine {

// A texture that a camera draws into (see CameraRenderTarget) and that UI images can show. It has
// no CPU pixels; the renderer keeps the GPU colour and depth buffers of this size.
class RenderTexture final : public Texture {
public:
    // Throws std::logic_error unless both sizes are positive.
    RenderTexture(int width, int height);
    bool IsRenderTarget() const override { return true; }
    // Changing the size reallocates the GPU buffers before the next draw.
    void Resize(int width, int height);
};

}  // namespace Engine
