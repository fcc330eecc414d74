#pragma once

namespace Engine {
class SceneManager;
}

namespace App {

// "render_preview": a bubble board (a bevelled slab with raised and pressed bubbles, lit by a
// directional light) under a UI of rounded panels and buttons, for checking the renderer's look
// in a window or a screenshot.
class RenderPreviewScene {
public:
    static constexpr const char* Name = "render_preview";
    static void Register(Engine::SceneManager& scenes);
};

}  // namespace App
