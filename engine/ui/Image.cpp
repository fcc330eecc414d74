/*
 * Turns an image's settings into quads for the UI renderer. The shadow goes to the sink first,
 * then the shape: nine textured quads for a sliced sprite, otherwise one quad that may carry
 * rounded corners and a border. The passed alpha multiplies the alpha of the fill, shadow and
 * border alike. Settings are clamped when stored, so drawing can rely on non-negative sizes.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The sprite's rectangle in texture pixels (the whole texture when none is set).
Rect PixelRect(const Sprite& sprite) {
    // Both sides must be positive; a rectangle with only one set also falls back to the whole
    // texture. The caller must have a texture by then.
    if (sprite.pixelRect.width > 0.0f && sprite.pixelRect.height > 0.0f) return sprite.pixelRect;
    return {0.0f, 0.0f, static_cast<float>(sprite.texture->Width()), static_cast<float>(sprite.texture->Height())};
}

Rect ToUv(const Rect& pixels, const Texture& texture) {
    const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
    return {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

}  // namespace

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    // Starts from a fresh sprite so that the previous region and slice borders, measured in the
    // old texture's pixels, are not applied to the new one.
    _sprite = Sprite{};
    _sprite.texture = std::move(texture);
}

void Image::SetBorder(float width, Color color) {
    _borderWidth = width > 0.0f ? width : 0.0f;
    _borderColor = color;
}

void Image::SetShadow(Color color, Vector2 offset, float blur) {
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlur = blur > 0.0f ? blur : 0.0f;
}

void Image::WriteQuads(UiQuadSink& sink, float alpha) const {
    const Rect rect = GetRectTransform().CanvasRect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Color color = Faded(GetColor(), alpha);
    // A border needs the shape path even with square corners, but one that is fully transparent
    // does not.
    const bool rounded = _cornerRadius > 0.0f || (_borderWidth > 0.0f && _borderColor.a > 0.0f);

    if (_shadowColor.a > 0.0f) {
        UiQuad shadow;
        shadow.shape = UiQuad::Shape::Shadow;
        shadow.shapeRect = {rect.x + _shadowOffset.x, rect.y + _shadowOffset.y, rect.width, rect.height};
        // The quad must reach past the shape to hold the blur, plus one unit of margin: a 100x50
        // shape with blur 8 gets a 118x68 quad, while shapeRect keeps the true size.
        const float pad = _shadowBlur + 1.0f;
        shadow.rect = {shadow.shapeRect.x - pad, shadow.shapeRect.y - pad, shadow.shapeRect.width + 2 * pad, shadow.shapeRect.height + 2 * pad};
        shadow.color = Faded(_shadowColor, alpha);
        shadow.cornerRadius = _cornerRadius;
        shadow.softness = _shadowBlur;
        sink.Add(shadow);
    }

    const Texture* texture = _sprite.texture.get();
    // Slicing needs a texture; without one the image falls through to the plain quad. This path
    // returns early, so corner radius and border affect only unsliced images.
    if (texture && _type == Type::Sliced) {
        WriteSliced(sink, rect, color);
        return;
    }
    UiQuad quad;
    quad.rect = rect;
    quad.color = color;
    quad.texture = texture;
    if (texture) quad.uv = ToUv(PixelRect(_sprite), *texture);
    if (rounded) {
        quad.shape = UiQuad::Shape::RoundedRect;
        quad.shapeRect = rect;
        quad.cornerRadius = _cornerRadius;
        quad.borderWidth = _borderWidth;
        quad.borderColor = Faded(_borderColor, alpha);
    }
    sink.Add(quad);
}

void Image::WriteSliced(UiQuadSink& sink, const Rect& rect, Color color) const {
    const Texture& texture = *_sprite.texture;
    const Rect px = PixelRect(_sprite);
    // Borders on the canvas, shrunk together when the rectangle is smaller than both borders.
    float left = _sprite.borderLeft * _sliceScale, right = _sprite.borderRight * _sliceScale;
    float top = _sprite.borderTop * _sliceScale, bottom = _sprite.borderBottom * _sliceScale;
    // Scaling both borders by one factor keeps their proportion: 30 and 50 on a width of 40 give k
    // = 0.5, so 15 and 25, and the middle column has zero width. The second test avoids dividing
    // by zero.
    if (left + right > rect.width && left + right > 0.0f) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > rect.height && top + bottom > 0.0f) {
        const float k = rect.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + top, rect.y + rect.height - bottom, rect.y + rect.height};
    // Texture cuts use the unscaled borders, in sprite pixels. Shrinking or _sliceScale therefore
    // changes how large a border is drawn, not which pixels it shows.
    const float pxs[4] = {px.x, px.x + _sprite.borderLeft, px.x + px.width - _sprite.borderRight, px.x + px.width};
    const float pys[4] = {px.y, px.y + _sprite.borderTop, px.y + px.height - _sprite.borderBottom, px.y + px.height};
    // Cell (row, column) spans neighbouring cuts in both sets of arrays, so corners keep their
    // size, edges stretch along one axis and the centre along both.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            UiQuad quad;
            quad.rect = {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            quad.uv = ToUv({pxs[column], pys[row], pxs[column + 1] - pxs[column], pys[row + 1] - pys[row]}, texture);
            quad.color = color;
            quad.texture = &texture;
            sink.Add(quad);
        }
}

}  // namespace Engine
