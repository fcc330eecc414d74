/*
 * Paints a picture on the CPU by keeping one premultiplied RGBA vector per pixel, row by row, and
 * laying each fill over it. Disc, Ellipse, RoundRect and Ring each describe their outline as a
 * signed distance and hand it to Shape, which turns distance into coverage and passes the pixels
 * to Blend; the gradient and the glow call Blend directly. Fills therefore stack in call order, a
 * later one covering an earlier one. PixelAt and ToRgba8 divide the alpha back out when the result
 * is read.
 */
#include "game/progression/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/Texture.h"

namespace Common::GameLogic::WallpaperSystem {

namespace {

constexpr float DegToRad = 3.14159265f / 180.0f;

float Coverage(float distancePx, float softPx) {
    const float soft = std::max(softPx, 0.5f);
    return std::clamp(0.5f - distancePx / (2.0f * soft), 0.0f, 1.0f);
}

// Turns an offset from the shape's centre by minus the angle, into the shape's own axes, so the
// distance formulas can ignore rotation. At 90 degrees the offset (0, 1) becomes (1, 0): with y
// down, a positive angle turns the shape clockwise on screen.
Engine::Vector2 Rotate(Engine::Vector2 p, float angleDeg) {
    const float c = std::cos(angleDeg * DegToRad), s = std::sin(angleDeg * DegToRad);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

}  // namespace

PicturePainter::PicturePainter(int width, int height, Engine::Color fill) : _width(width), _height(height) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        throw std::logic_error("PicturePainter: the size must be 1..4096 pixels each way");
    // The fill has to be premultiplied here because Blend takes every stored pixel to be so.
    _premultiplied.assign(static_cast<size_t>(width) * static_cast<size_t>(height),
                          Engine::Vector4(fill.r * fill.a, fill.g * fill.a, fill.b * fill.a, fill.a));
}

// Source-over on premultiplied values: half-covered opaque white over opaque black gives colour
// 0.5 and alpha 0.5 + 1 * 0.5 = 1. The index is not checked, so callers clip x and y to the
// picture first.
void PicturePainter::Blend(int x, int y, Engine::Color color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0.0f) return;
    Engine::Vector4& p = _premultiplied[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
    p = Engine::Vector4(color.r * a, color.g * a, color.b * a, a) + p * (1.0f - a);
}

void PicturePainter::VerticalGradient(const std::vector<GradientStop>& stops) {
    if (stops.empty()) return;
    for (int y = 0; y < _height; ++y) {
        // Dividing by height - 1 puts the first row at exactly 0 and the last at exactly 1; a
        // picture one row high takes 0 rather than dividing by zero.
        const float t = _height > 1 ? static_cast<float>(y) / static_cast<float>(_height - 1) : 0.0f;
        // Rows above the first stop keep its colour, and rows below the last keep the last one's,
        // through the `t > b.position` step. Stops need to be in ascending position for this walk
        // to work.
        Engine::Color c = stops.front().color;
        for (size_t i = 0; i + 1 < stops.size(); ++i) {
            const GradientStop& a = stops[i];
            const GradientStop& b = stops[i + 1];
            if (t >= a.position && t <= b.position) {
                // The lower bound avoids a division by zero when two stops share a position.
                const float span = std::max(b.position - a.position, 1e-6f);
                // Smooth between stops, so no band shows where two meet.
                float k = (t - a.position) / span;
                k = k * k * (3.0f - 2.0f * k);
                c = Engine::Color::Lerp(a.color, b.color, k);
                break;
            }
            if (t > b.position) c = b.color;
        }
        for (int x = 0; x < _width; ++x) Blend(x, y, c, 1.0f);
    }
}

void PicturePainter::Shape(Engine::Vector2 boxMin, Engine::Vector2 boxMax, const Distance& distance, Engine::Color color, float softPx) {
    // The soft edge reaches past the outline, so the box grows by that much plus one pixel. A box
    // wholly outside the picture leaves the ranges empty and paints nothing.
    const float pad = std::max(softPx, 0.5f) + 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(boxMin.x - pad)));
    const int y0 = std::max(0, static_cast<int>(std::floor(boxMin.y - pad)));
    const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(boxMax.x + pad)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(boxMax.y + pad)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) Blend(x, y, color, Coverage(distance(x + 0.5f, y + 0.5f), softPx));
}

void PicturePainter::Disc(Engine::Vector2 centre, float radius, Engine::Color color, float softPx) {
    Shape(centre - Engine::Vector2(radius), centre + Engine::Vector2(radius),
          [=](float x, float y) { return std::hypot(x - centre.x, y - centre.y) - radius; }, color, softPx);
}

void PicturePainter::Ellipse(Engine::Vector2 centre, Engine::Vector2 radii, float angleDeg, Engine::Color color, float softPx) {
    // A square of the larger radius holds the ellipse at any angle, so the box needs no rotation.
    const float r = std::max(radii.x, radii.y);
    Shape(centre - Engine::Vector2(r), centre + Engine::Vector2(r),
          [=](float x, float y) {
              const Engine::Vector2 p = Rotate({x - centre.x, y - centre.y}, angleDeg);
              // The scaled-circle distance, corrected by the gradient so the edge stays one
              // pixel soft all round.
              const float k = std::hypot(p.x / radii.x, p.y / radii.y);
              // k is 1 on the outline and its gradient has length g / k, so (k - 1) / (g / k)
              // approximates the distance. For radii (10, 5) and the point (12, 0), k = 1.2 and g
              // = 0.12, which gives 2 px. At the centre g vanishes, and the smaller radius stands
              // in as the depth.
              const float g = std::hypot(p.x / (radii.x * radii.x), p.y / (radii.y * radii.y));
              return g > 1e-6f ? k * (k - 1.0f) / g : -std::min(radii.x, radii.y);
          },
          color, softPx);
}

void PicturePainter::RoundRect(Engine::Vector2 centre, Engine::Vector2 halfSize, float cornerRadius, float angleDeg, Engine::Color color,
                               float softPx) {
    // Half the diagonal reaches the corners whatever the angle.
    const float r = std::hypot(halfSize.x, halfSize.y);
    // A corner larger than a half side would turn the rectangle inside out: half sizes (20, 10)
    // with corner 15 use 10, which gives a capsule.
    const float corner = std::min({cornerRadius, halfSize.x, halfSize.y});
    Shape(centre - Engine::Vector2(r), centre + Engine::Vector2(r),
          [=](float x, float y) {
              const Engine::Vector2 p = Rotate({x - centre.x, y - centre.y}, angleDeg);
              // abs folds the four quadrants into one, and q is measured from the centre of the
              // corner arc. For half sizes (20, 10), corner 4 and p = (25, 0), q is (9, -6) and
              // the distance 9 + 0 - 4 = 5. Inside, where both parts are negative, the second term
              // supplies the depth.
              const Engine::Vector2 q = glm::abs(p) - halfSize + Engine::Vector2(corner);
              return glm::length(glm::max(q, Engine::Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
          },
          color, softPx);
}

// `radius` runs along the middle of the band: radius 10 with thickness 4 covers 8 to 12.
void PicturePainter::Ring(Engine::Vector2 centre, float radius, float thickness, Engine::Color color, float softPx) {
    const float outer = radius + thickness * 0.5f;
    Shape(centre - Engine::Vector2(outer), centre + Engine::Vector2(outer),
          [=](float x, float y) { return std::abs(std::hypot(x - centre.x, y - centre.y) - radius) - thickness * 0.5f; }, color, softPx);
}

void PicturePainter::Glow(Engine::Vector2 centre, float radius, Engine::Color color) {
    if (radius <= 0.0f) return;
    const int x0 = std::max(0, static_cast<int>(centre.x - radius)), x1 = std::min(_width - 1, static_cast<int>(centre.x + radius));
    const int y0 = std::max(0, static_cast<int>(centre.y - radius)), y1 = std::min(_height - 1, static_cast<int>(centre.y + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - centre.x, y + 0.5f - centre.y) / radius;
            if (d >= 1.0f) continue;
            const float k = 1.0f - d;
            // The square makes the glow drop quickly near the centre and fade gently at the rim:
            // halfway out the coverage is 0.25.
            Blend(x, y, color, k * k);
        }
}

Engine::Color PicturePainter::PixelAt(int x, int y) const {
    const Engine::Vector4& p = _premultiplied.at(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x));
    if (p.a <= 0.0f) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<uint8_t> PicturePainter::ToRgba8() const {
    std::vector<uint8_t> rgba(_premultiplied.size() * 4);
    // Rounds to the nearest step, so 0.5 becomes 128; the clamp stops a value slightly above 1
    // from wrapping round in the byte.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < _premultiplied.size(); ++i) {
        const Engine::Vector4& p = _premultiplied[i];
        // Fully transparent pixels keep the colour of their shape's edge (white), so bilinear
        // filtering at an edge never darkens it.
        const float inv = p.a > 1e-5f ? 1.0f / p.a : 0.0f;
        rgba[i * 4 + 0] = p.a > 1e-5f ? byte(p.r * inv) : 255;
        rgba[i * 4 + 1] = p.a > 1e-5f ? byte(p.g * inv) : 255;
        rgba[i * 4 + 2] = p.a > 1e-5f ? byte(p.b * inv) : 255;
        rgba[i * 4 + 3] = byte(p.a);
    }
    return rgba;
}

std::shared_ptr<Engine::Texture> PicturePainter::ToTexture() const { return std::make_shared<Engine::Texture>(_width, _height, ToRgba8()); }

}  // namespace Common::GameLogic::WallpaperSystem
