#pragma once
#include <functional>

#include "engine/core/Backend.h"

namespace Engine {

// Clears the window and draws nothing: the floor under every frame's cost (a clear and the
// buffer swap that follows), the baseline the frame report sets the real renderer against.
class GlClearRenderer final : public Renderer {
public:
    explicit GlClearRenderer(std::function<void(int& width, int& height)> framebufferSize);
    void Render(World& world) override;

private:
    std::function<void(int& width, int& height)> _framebufferSize;
};

}  // namespace Engine
