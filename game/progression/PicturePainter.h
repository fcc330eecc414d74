#pragma once
// PopBoard paints its wallpaper sprites and the shop's wallpaper and avatar pictures on the CPU
// with this small painter: a handful of anti-aliased shapes composited over each other. It is
// written here rather than taken from a library because Debian ships none that builds for the web
// page as well (stb has no shape drawing), and what is needed is a few signed-distance fills.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class Texture;
}

namespace Common::GameLogic::WallpaperSystem {

// An RGBA picture being painted, coordinates in pixels with (0, 0) at the top-left, y down.
// Every fill is composited "over" what is there, edges smoothed over `softPx` pixels.
class PicturePainter {
public:
    struct GradientStop {
        float position;  // 0 at the top, 1 at the bottom
        Engine::Color color;
    };
    // A signed distance in pixels from a pixel centre to the shape's edge: negative inside.
    using Distance = std::function<float(float x, float y)>;

    // Throws std::logic_error unless both sizes are positive (a painter bug, not player input).
    PicturePainter(int width, int height, Engine::Color fill = {0, 0, 0, 0});

    int Width() const { return _width; }
    int Height() const { return _height; }

    void VerticalGradient(const std::vector<GradientStop>& stops);
    // Any shape by its distance, within the bounding box (pixels) it is known to lie in.
    void Shape(Engine::Vector2 boxMin, Engine::Vector2 boxMax, const Distance& distance, Engine::Color color, float softPx = 1.0f);
    void Disc(Engine::Vector2 centre, float radius, Engine::Color color, float softPx = 1.0f);
    void Ellipse(Engine::Vector2 centre, Engine::Vector2 radii, float angleDeg, Engine::Color color, float softPx = 1.0f);
    void RoundRect(Engine::Vector2 centre, Engine::Vector2 halfSize, float cornerRadius, float angleDeg, Engine::Color color,
                   float softPx = 1.0f);
    void Ring(Engine::Vector2 centre, float radius, float thickness, Engine::Color color, float softPx = 1.0f);
    // A radial glow: full `color` at the centre fading to nothing at `radius` (smooth falloff).
    void Glow(Engine::Vector2 centre, float radius, Engine::Color color);

    // Composites `color` at `coverage` (0..1) over pixel (x, y); pixels outside are ignored.
    void BlendPixel(int x, int y, Engine::Color color, float coverage) {
        if (x >= 0 && y >= 0 && x < _width && y < _height) Blend(x, y, color, coverage);
    }

    // The colour at a pixel (straight alpha); for tests.
    Engine::Color PixelAt(int x, int y) const;
    // Straight-alpha RGBA8, rows top to bottom, as textures want them.
    std::vector<uint8_t> ToRgba8() const;
    std::shared_ptr<Engine::Texture> ToTexture() const;

private:
    // Composites `color` at `coverage` (0..1) over pixel (x, y).
    void Blend(int x, int y, Engine::Color color, float coverage);

    int _width;
    int _height;
    std::vector<Engine::Vector4> _premultiplied;  // per pixel
};

}  // namespace Common::GameLogic::WallpaperSystem
