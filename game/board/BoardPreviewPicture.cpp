/*
 * Paints a board template into a square RGBA texture on the CPU. Draw fits the outline into the
 * square, fills the darker shifted rim, then the body, then three discs for each bubble; later
 * shapes cover earlier ones, so this order makes the depth. Canvas gathers the layers as
 * premultiplied floats and converts them to straight-alpha bytes at the end. FitOf supplies the
 * scale and offset for both Draw and PixelOf, which keeps their coordinates in agreement.
 */
#include "game/board/BoardPreviewPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/Texture.h"
#include "game/board/BoardTemplateOutline.h"

namespace Common::BaseLogic::UISystem::GameScreen {

using Engine::Color;
using Engine::Vector2;
using GameLogic::DefaultMode::ObjectSystem::BoardTemplate;
using GameLogic::DefaultMode::ObjectSystem::BoardTemplateOutline;

namespace {
// Free border on each side as a fraction of the picture: at 200 pixels, 10 on every side leave 180
// for body and rim.
constexpr float MarginFraction = 0.05f;
// The rim below the body, as a fraction of the picture: it gives the flat body some thickness.
constexpr float RimFraction = 0.035f;
constexpr int SubRows = 4;
constexpr float RimDarkening = 0.78f;
constexpr float BubbleEdgeDarkening = 0.82f;
// What the inner disc leaves uncovered of the bubble shows as its dark edge ring.
constexpr float BubbleInnerFraction = 0.8f;
constexpr float ShineFraction = 0.32f;
constexpr float ShineAlpha = 0.6f;

// Premultiplied RGBA, 0..1.
struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;
};

// Pixel (x, y) spans x to x + 1 and y to y + 1, so its centre lies at a half coordinate. Blend
// does not check its coordinates; both fills clip to the square before calling it.
class Canvas {
public:
    explicit Canvas(int size) : _size(size), _pixels(static_cast<size_t>(size) * size) {}

    // Lays `color` (straight alpha) over the pixel with the given coverage.
    void Blend(int x, int y, Color color, float coverage) {
        const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
        if (a <= 0.0f) return;
        Pixel& p = _pixels[static_cast<size_t>(y) * _size + x];
        // Source-over in premultiplied form: white at half coverage over an empty pixel gives 0.5
        // in colour and alpha, and a second such layer gives 0.75 in both.
        p.r = color.r * a + p.r * (1.0f - a);
        p.g = color.g * a + p.g * (1.0f - a);
        p.b = color.b * a + p.b * (1.0f - a);
        p.a = a + p.a * (1.0f - a);
    }

    // Even-odd fill with SubRows sub-scanlines per pixel row and exact horizontal coverage.
    void FillPolygon(const std::vector<Vector2>& points, Color color) {
        if (points.size() < 3) return;
        std::vector<float> rowCoverage(_size);
        std::vector<float> crossings;
        for (int y = 0; y < _size; ++y) {
            std::fill(rowCoverage.begin(), rowCoverage.end(), 0.0f);
            bool any = false;
            for (int s = 0; s < SubRows; ++s) {
                // Samples the middle of each sub-row: y + 0.125, 0.375, 0.625 and 0.875.
                const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / SubRows;
                crossings.clear();
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vector2 a = points[j], b = points[i];
                    // An end exactly on the scanline counts to one side only, so an outline
                    // passing through a vertex is crossed once and the crossings stay paired.
                    // Horizontal edges are skipped too, which keeps the division below from having
                    // a zero divisor.
                    if ((a.y <= sy) == (b.y <= sy)) continue;
                    crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
                }
                std::sort(crossings.begin(), crossings.end());
                for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                    AddSpan(rowCoverage, crossings[k], crossings[k + 1], 1.0f / SubRows);
                    any = true;
                }
            }
            if (!any) continue;
            // Blends once per pixel after the sub-rows are summed: four separate blends of a
            // quarter would reach only about 0.68 instead of full cover.
            for (int x = 0; x < _size; ++x)
                if (rowCoverage[x] > 0.0f) Blend(x, y, color, std::min(rowCoverage[x], 1.0f));
        }
    }

    // A disc with a one-pixel soft edge.
    void FillCircle(Vector2 center, float radius, Color color) {
        // Without this, a disc of radius 0 on a pixel's centre would still get half coverage from
        // the soft edge.
        if (radius <= 0.0f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(center.x - radius - 1.0f)));
        const int x1 = std::min(_size - 1, static_cast<int>(std::ceil(center.x + radius + 1.0f)));
        const int y0 = std::max(0, static_cast<int>(std::floor(center.y - radius - 1.0f)));
        const int y1 = std::min(_size - 1, static_cast<int>(std::ceil(center.y + radius + 1.0f)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = glm::length(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - center);
                // At radius 10, a distance of 9.5 gives 1, 10 gives 0.5 and 10.5 gives 0.
                Blend(x, y, color, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }

    // Straight-alpha bytes. Transparent pixels carry `background`'s colour so that filtering at
    // the picture's edges blends toward the body rather than toward black.
    std::vector<uint8_t> ToRgba(Color background) const {
        std::vector<uint8_t> bytes(_pixels.size() * 4);
        const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (size_t i = 0; i < _pixels.size(); ++i) {
            const Pixel& p = _pixels[i];
            // Also keeps the divisions by alpha below from dividing by zero.
            const bool clear = p.a <= 0.0f;
            bytes[i * 4 + 0] = byte(clear ? background.r : p.r / p.a);
            bytes[i * 4 + 1] = byte(clear ? background.g : p.g / p.a);
            bytes[i * 4 + 2] = byte(clear ? background.b : p.b / p.a);
            bytes[i * 4 + 3] = byte(p.a);
        }
        return bytes;
    }

private:
    // Adds the covered share of each pixel: a span from 2.25 to 4.5 at weight 0.25 adds 0.1875 to
    // pixel 2, 0.25 to pixel 3 and 0.125 to pixel 4.
    void AddSpan(std::vector<float>& row, float from, float to, float weight) const {
        from = std::max(from, 0.0f);
        to = std::min(to, static_cast<float>(_size));
        if (to <= from) return;
        // A span clipped at the right border ends at _size, one past the last valid index.
        const int first = static_cast<int>(from), last = std::min(static_cast<int>(to), _size - 1);
        for (int x = first; x <= last; ++x) {
            const float covered = std::min(to, static_cast<float>(x + 1)) - std::max(from, static_cast<float>(x));
            if (covered > 0.0f) row[x] += covered * weight;
        }
    }

    int _size;
    std::vector<Pixel> _pixels;
};

// Board colours are authored on the 0..255 scale.
Color FromBytes(Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
Color Darker(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
}  // namespace

// One scale serves both axes, so the board keeps its proportions and the tighter axis decides. At
// 200 pixels the room is 180 and the rim 7: a board 4 wide and 2 high gets min(180 / 4, 173 / 2) =
// 45. An empty outline keeps scale 1 and offset 0, which maps points to themselves.
BoardPreviewPicture::Fit BoardPreviewPicture::FitOf(const std::vector<Vector2>& outline, int sizePx) {
    Fit fit;
    if (outline.empty()) return fit;
    Vector2 min, max;
    BoardTemplateOutline::Bounds(outline, min, max);
    const float size = static_cast<float>(sizePx);
    const float rim = size * RimFraction;
    const float room = size * (1.0f - 2.0f * MarginFraction);
    // Keeps an outline without width or height from dividing by zero.
    const Vector2 extent = glm::max(max - min, Vector2(1e-4f));
    fit.scale = std::min(room / extent.x, (room - rim) / extent.y);
    // Centred, the rim included below the body.
    fit.offset = Vector2((size - extent.x * fit.scale) * 0.5f, (size - extent.y * fit.scale - rim) * 0.5f) - min * fit.scale;
    return fit;
}

Vector2 BoardPreviewPicture::PixelOf(const BoardTemplate& board, int sizePx, Vector2 boardPoint) {
    return FitOf(board.outline, sizePx).Map(boardPoint);
}

std::shared_ptr<Engine::Texture> BoardPreviewPicture::Draw(const BoardTemplate& board, int sizePx) {
    if (sizePx < MinSizePx || sizePx > MaxSizePx)
        throw std::logic_error("BoardPreviewPicture::Draw: give a size of " + std::to_string(MinSizePx) + ".." +
                               std::to_string(MaxSizePx) + " pixels, not " + std::to_string(sizePx));
    Canvas canvas(sizePx);
    const Color body = FromBytes(board.bodyColor._mainColor);
    // Fewer than three points enclose no area: bubbles are left out as well, and the texture stays
    // transparent.
    if (board.outline.size() >= 3) {
        const Fit fit = FitOf(board.outline, sizePx);
        const Vector2 rim(0.0f, static_cast<float>(sizePx) * RimFraction);
        std::vector<Vector2> points;
        points.reserve(board.outline.size());
        // y grows downward, so adding the rim moves the shape down; the body drawn after it leaves
        // only the lower strip visible.
        for (Vector2 p : board.outline) points.push_back(fit.Map(p) + rim);
        canvas.FillPolygon(points, Darker(body, RimDarkening));
        for (Vector2& p : points) p -= rim;
        canvas.FillPolygon(points, body);

        const auto& variants = board.variants;
        if (!variants.empty()) {
            // An index past the end falls back to the last variant; the check for an empty list
            // keeps size() - 1 from wrapping around.
            const auto& variant = variants[std::min(board.defaultVariant, variants.size() - 1)];
            const float radius = variant.bubbleRadius * fit.scale;
            for (const auto& spot : board.FaceLayout(variant)) {
                // Row colours repeat: with 7 of them, row 7 takes colour 0 again. An empty list
                // gives white and avoids a remainder by zero.
                const Color color = board.rowColors.empty()
                                        ? Color{1.0f, 1.0f, 1.0f, 1.0f}
                                        : FromBytes(board.rowColors[static_cast<size_t>(spot.row) % board.rowColors.size()]);
                const Vector2 center = fit.Map(spot.position);
                canvas.FillCircle(center, radius, Darker(color, BubbleEdgeDarkening));
                canvas.FillCircle(center, radius * BubbleInnerFraction, color);
                // The highlight sits up and to the left. Its farthest point is about 0.74 of the
                // radius from the centre, so it stays within the inner disc.
                canvas.FillCircle(center - Vector2(radius * 0.3f), radius * ShineFraction, {1.0f, 1.0f, 1.0f, ShineAlpha});
            }
        }
    }
    auto texture = std::make_shared<Engine::Texture>(sizePx, sizePx, canvas.ToRgba(body));
    texture->SetSmooth(true);
    return texture;
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
