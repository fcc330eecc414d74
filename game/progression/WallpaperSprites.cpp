/*
 * Draws each wallpaper sprite shape with a picture painter and keeps one finished texture per
 * shape. Paint is the single entry to the drawing: it picks the shape and either draws it directly
 * or hands over to a helper for the layered ones. Get calls Paint on the first request for a
 * shape, stores the texture in a static cache and returns that same texture afterwards. Pixel
 * coordinates run downward, so a negative y offset moves a detail up. Later strokes cover earlier
 * ones, so the order of calls inside a shape matters.
 */
#include "game/progression/WallpaperSprites.h"

#include <array>
#include <cmath>

#include "engine/render/Texture.h"
#include "game/progression/PicturePainter.h"

namespace Common::GameLogic::WallpaperSystem {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr float Pi = 3.14159265f;

// `k` scales the colour channels and leaves alpha alone; `alpha` multiplies the colour's own
// alpha, so a faded layer colour fades its details too.
Color Scaled(Color c, float k, float alpha = 1.0f) { return {c.r * k, c.g * k, c.b * k, c.a * alpha}; }
// Alpha comes from `c` times `alpha`, replacing the blended one, so the alpha of `d` has no
// effect.
Color Mixed(Color c, Color d, float t, float alpha = 1.0f) {
    Color m = Color::Lerp(c, d, t);
    m.a = c.a * alpha;
    return m;
}
constexpr Color White{1, 1, 1, 1};

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) turned by 90 becomes
// (0, 1), from right to down.
Vector2 Turn(Vector2 p, float angleDeg) {
    const float a = angleDeg * Pi / 180.0f;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Horizontal picture of two periods: `crest(x01)` gives the surface height (0 top, 1 bottom)
// at a point across; everything below the surface is filled.
void PaintBand(PicturePainter& painter, Vector2 centre, Vector2 size, Color color, float (*crest)(float), bool foam) {
    const Vector2 topLeft = centre - size * 0.5f;
    // The function is negative inside the shape: a point below the surface has a larger y than the
    // crest, so the difference drops under zero and it is filled down to the box's bottom.
    painter.Shape(topLeft, topLeft + size,
                  [=](float x, float y) {
                      const float u = (x - topLeft.x) / size.x;
                      return (topLeft.y + crest(u) * size.y) - y;
                  },
                  color, 1.0f);
    if (!foam) return;
    // The foam follows the same crest, centred 3% of the height below it and reaching 2.5% to
    // either side. In a picture 128 pixels high that is a line about 6.4 pixels thick, 3.8 below
    // the surface, so it stays within the filled water.
    painter.Shape(topLeft, topLeft + size,
                  [=](float x, float y) {
                      const float u = (x - topLeft.x) / size.x;
                      const float surface = topLeft.y + crest(u) * size.y;
                      return std::abs(y - surface - size.y * 0.03f) - size.y * 0.025f;
                  },
                  Mixed(color, White, 0.7f, 0.8f), 1.2f);
}

float WaveCrest(float u) {
    // Three swells a period, two periods across: the picture repeats at its middle.
    const float x = u * 2.0f * 2.0f * Pi;
    // The swings add up to at most 0.17, so the crest stays between 0.15 and 0.49 of the height
    // and is never cut by the box. Whole multiples of `x` keep both ends of the picture level,
    // which scrolling needs.
    return 0.32f + 0.12f * std::sin(3.0f * x) + 0.05f * std::sin(6.0f * x + 1.3f);
}

float HillCrest(float u) {
    const float x = u * 2.0f * 2.0f * Pi;
    return 0.38f + 0.16f * std::sin(x + 0.6f) + 0.08f * std::sin(2.0f * x + 2.1f);
}

void PaintPetal(PicturePainter& p, Vector2 c, Vector2 s, float angle, Color color) {
    p.Ellipse(c, {s.x * 0.5f, s.y * 0.5f}, angle, color, 1.0f);
    // The highlight's offset is turned with the petal, so it stays near the same tip at any angle.
    // It reaches 0.12 + 0.3 = 0.42 of the height from the centre, inside the petal's 0.5.
    p.Ellipse(c + Turn({0.0f, -s.y * 0.12f}, angle), {s.x * 0.28f, s.y * 0.3f}, angle, Mixed(color, White, 0.45f, 0.7f), 2.0f);
}

void PaintCloud(PicturePainter& p, Vector2 c, Vector2 s, Color color) {
    const float w = s.x, h = s.y;
    p.RoundRect(c + Vector2(0.0f, h * 0.2f), {w * 0.44f, h * 0.2f}, h * 0.2f, 0.0f, color, 1.0f);
    p.Disc(c + Vector2(-w * 0.2f, h * 0.05f), h * 0.28f, color, 1.0f);
    p.Disc(c + Vector2(w * 0.06f, -h * 0.12f), h * 0.38f, color, 1.0f);
    p.Disc(c + Vector2(w * 0.28f, h * 0.08f), h * 0.25f, color, 1.0f);
}

// The halo goes first so the body covers its middle. Its warm colour is fixed and takes just the
// alpha of `color`; the body, the lit inside and the caps are derived from `color`.
void PaintLantern(PicturePainter& p, Vector2 c, Vector2 s, float angle, Color color) {
    p.Glow(c, s.y * 0.5f, {1.0f, 0.78f, 0.4f, 0.55f * color.a});
    const Vector2 body{s.x * 0.3f, s.y * 0.3f};
    p.RoundRect(c, body, s.x * 0.22f, angle, color, 1.0f);
    p.RoundRect(c, {body.x * 0.62f, body.y * 0.8f}, s.x * 0.14f, angle, Mixed(color, {1.0f, 0.96f, 0.7f, 1.0f}, 0.65f), 3.0f);
    const Color cap = Scaled(color, 0.55f);
    // `body` holds half sizes, so an offset of `body.y` puts each cap on the end of the body, and
    // Turn keeps it there when the lantern tilts.
    p.RoundRect(c + Turn({0.0f, -body.y}, angle), {body.x * 0.55f, s.y * 0.03f}, s.y * 0.02f, angle, cap, 1.0f);
    p.RoundRect(c + Turn({0.0f, body.y}, angle), {body.x * 0.55f, s.y * 0.03f}, s.y * 0.02f, angle, cap, 1.0f);
}

void PaintMoon(PicturePainter& p, Vector2 c, Vector2 s, Color color) {
    // The disc is kept small to leave room for the halo: at 128 pixels high its radius is about 28
    // and the halo's 64. The spots are placed in fractions of `r`, so they scale with the disc and
    // stay inside it.
    const float r = s.y * 0.22f;
    p.Glow(c, s.y * 0.5f, {color.r, color.g, color.b, 0.22f * color.a});
    p.Disc(c, r, color, 1.0f);
    p.Disc(c + Vector2(-r * 0.3f, -r * 0.2f), r * 0.22f, Scaled(color, 0.9f), 1.5f);
    p.Disc(c + Vector2(r * 0.35f, r * 0.3f), r * 0.15f, Scaled(color, 0.9f), 1.5f);
    p.Disc(c + Vector2(r * 0.1f, r * 0.55f), r * 0.1f, Scaled(color, 0.92f), 1.5f);
}

void PaintRibbon(PicturePainter& p, Vector2 c, Vector2 s, Color color) {
    // A curtain of light: bright near its lower edge, fading upward, soft at both sides.
    const Vector2 topLeft = c - s * 0.5f;
    const int x0 = static_cast<int>(topLeft.x), y0 = static_cast<int>(topLeft.y);
    // Pixels are written directly here, so the loops are clipped to the picture; a ribbon partly
    // outside it draws just the part that fits.
    for (int y = std::max(0, y0); y < std::min(p.Height(), y0 + static_cast<int>(s.y)); ++y)
        for (int x = std::max(0, x0); x < std::min(p.Width(), x0 + static_cast<int>(s.x)); ++x) {
            // `u` runs from -1 to 1 across the ribbon and `v` from 0 at the top to 1 at the
            // bottom, both taken at pixel centres.
            const float u = (x + 0.5f - c.x) / (s.x * 0.5f), v = (y + 0.5f - topLeft.y) / s.y;
            // Falls to nothing at both sides, so no edge of the quad shows.
            const float across = std::exp(-u * u * 3.0f) * std::max(0.0f, 1.0f - u * u);
            // Light grows downward and is cut off over the last eighth: about 0.33 at v = 0.5, a
            // peak near 0.81 at v = 0.875, then 0 at v = 1. Rounding can put the first row
            // slightly above the top (a top of 10.7 starts at 10.5), and pow of a negative base
            // would give NaN, hence the max.
            const float down = std::pow(std::max(v, 0.0f), 1.6f) * std::clamp((1.0f - v) * 8.0f, 0.0f, 1.0f);
            const float a = across * down;
            if (a > 0.003f) p.BlendPixel(x, y, color, a);
        }
}

}  // namespace

void WallpaperSprites::Paint(PicturePainter& painter, SpriteShape shape, Vector2 centre, Vector2 size, float angleDeg, Color color) {
    // Half the shorter side, so round shapes stay round and inside a box that is not square.
    const float r = std::min(size.x, size.y) * 0.5f;
    switch (shape) {
        case SpriteShape::Glow: painter.Glow(centre, r, color); break;
        // Radius and soft edge together fill `r` (0.92 + 0.08); small discs keep an edge of at
        // least one pixel.
        case SpriteShape::Disc: painter.Disc(centre, r * 0.92f, color, std::max(1.0f, r * 0.08f)); break;
        case SpriteShape::Bubble:
            painter.Disc(centre, r * 0.9f, Scaled(color, 1.0f, 0.16f), 1.0f);
            painter.Ring(centre, r * 0.86f, r * 0.1f, Scaled(color, 1.0f, 0.7f), 1.0f);
            // The shine has a fixed angle and ignores `angleDeg`, as the light on a bubble does
            // not turn with it.
            painter.Ellipse(centre + Vector2(-r * 0.36f, -r * 0.38f), {r * 0.2f, r * 0.12f}, -40.0f, Mixed(color, White, 0.85f, 0.9f), 1.0f);
            painter.Disc(centre + Vector2(r * 0.42f, r * 0.36f), r * 0.07f, Mixed(color, White, 0.85f, 0.6f), 1.0f);
            break;
        case SpriteShape::Sparkle:
            painter.Glow(centre, r, Scaled(color, 1.0f, 0.45f));
            painter.Ellipse(centre, {r * 0.9f, r * 0.07f}, angleDeg, color, 1.0f);
            painter.Ellipse(centre, {r * 0.07f, r * 0.9f}, angleDeg, color, 1.0f);
            painter.Disc(centre, r * 0.16f, Mixed(color, White, 0.6f), 1.0f);
            break;
        case SpriteShape::Petal: PaintPetal(painter, centre, size * 0.96f, angleDeg, color); break;
        case SpriteShape::Confetti: painter.RoundRect(centre, size * 0.42f, r * 0.35f, angleDeg, color, 1.0f); break;
        case SpriteShape::Cloud: PaintCloud(painter, centre, size, color); break;
        case SpriteShape::Lantern: PaintLantern(painter, centre, size, angleDeg, color); break;
        case SpriteShape::Wave: PaintBand(painter, centre, size, color, &WaveCrest, true); break;
        case SpriteShape::Hill: PaintBand(painter, centre, size, color, &HillCrest, false); break;
        case SpriteShape::Ribbon: PaintRibbon(painter, centre, size, color); break;
        case SpriteShape::Moon: PaintMoon(painter, centre, size, color); break;
    }
}

const std::shared_ptr<Engine::Texture>& WallpaperSprites::Get(SpriteShape shape) {
    // One slot per SpriteShape value, indexed by the enum. A new shape needs a larger array, since
    // `at` throws for an index past the end.
    static std::array<std::shared_ptr<Engine::Texture>, 12> cache;
    std::shared_ptr<Engine::Texture>& texture = cache.at(static_cast<size_t>(shape));
    if (texture) return texture;
    // Sparkle and Confetti keep this default size; the other shapes choose their own proportions
    // below.
    Vector2 size{64.0f, 64.0f};
    Color tint = White;
    switch (shape) {
        case SpriteShape::Cloud: size = {256.0f, 128.0f}; break;
        case SpriteShape::Wave:
        case SpriteShape::Hill: size = {512.0f, 128.0f}; break;
        case SpriteShape::Ribbon: size = {64.0f, 256.0f}; break;
        case SpriteShape::Petal: size = {48.0f, 64.0f}; break;
        case SpriteShape::Lantern: size = {96.0f, 128.0f}, tint = {0.98f, 0.45f, 0.32f, 1.0f}; break;
        case SpriteShape::Moon: size = {128.0f, 128.0f}, tint = {1.0f, 0.97f, 0.86f, 1.0f}; break;
        case SpriteShape::Bubble:
        case SpriteShape::Glow:
        case SpriteShape::Disc: size = {96.0f, 96.0f}; break;
        default: break;
    }
    PicturePainter painter(static_cast<int>(size.x), static_cast<int>(size.y));
    // Painted upright and filling the whole picture. The reference returned points at the static
    // slot, so it stays valid for the rest of the run.
    Paint(painter, shape, size * 0.5f, size, 0.0f, tint);
    texture = painter.ToTexture();
    return texture;
}

}  // namespace Common::GameLogic::WallpaperSystem
