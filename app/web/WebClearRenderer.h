#pragma once
#include "engine/core/Backend.h"

namespace App {

// The web page's renderer until the real one arrives: a WebGL2 context on the page's canvas,
// cleared to the game's background colour every frame. Without WebGL2 it logs once and draws
// nothing; the game keeps running.
class WebClearRenderer final : public Engine::Renderer {
public:
    explicit WebClearRenderer(Engine::Color clearColor);
    ~WebClearRenderer() override;
    WebClearRenderer(const WebClearRenderer&) = delete;
    WebClearRenderer& operator=(const WebClearRenderer&) = delete;

    bool HasContext() const { return _context > 0; }
    void Render(Engine::World& world) override;

private:
    Engine::Color _clearColor;
    int _context = 0;
};

}  // namespace App
