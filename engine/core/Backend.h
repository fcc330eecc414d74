#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderStats.h"

namespace Engine {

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
    // What the last Render did; null for a renderer that does not count.
    virtual const RenderStats* LastFrameStats() const { return nullptr; }
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Mix(float unscaledDeltaSec) = 0;
};

}  // namespace Engine
