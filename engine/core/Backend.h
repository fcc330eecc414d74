#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"

namespace Engine {

class Camera;
class InputSystem;
class World;

// What a platform backend gives the frame loop. The desktop (GLFW), web (Emscripten) and
// headless backends implement these; only app/ picks one.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // Feeds pointer and back input gathered since the last frame.
    virtual void PollEvents(InputSystem& input) = 0;
    virtual bool QuitRequested() const = 0;
    // The canvas in reference units (720 wide portrait, height from the window's aspect).
    virtual Vector2 CanvasSize() const = 0;
    // The app went to the background (true) or came back (false) since the last poll.
    virtual bool TakePauseChange(bool& paused) { return false; }
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
    // Draws what `camera` sees of the 3D scene (every layer, no UI) into an off-screen
    // width x height picture with a 24-bit depth buffer, now, and reads it back as RGBA8 rows top
    // to bottom (alpha 255). False when this renderer cannot (the default: nothing is drawn).
    virtual bool Capture(const World& world, const Camera& camera, int width, int height, std::vector<uint8_t>& rgba) { return false; }
    // What the last Render did; null for a renderer that does not count.
    virtual const RenderStats* LastFrameStats() const { return nullptr; }
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Mix(float unscaledDeltaSec) = 0;
};

}  // namespace Engine
