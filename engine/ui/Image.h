#pragma once
#include <memory>

#include "engine/render/UiQuad.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Texture;

// A region of a texture with optional 9-slice borders, all in texture pixels (origin top-left).
// An empty pixelRect means the whole texture.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect pixelRect;
    float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;
};

// A filled UI rectangle: a solid colour, a rounded rectangle with an inner border and a soft drop
// shadow (all cut by signed distance, so edges stay smooth at any size), or a sprite, optionally
// 9-sliced so that its borders keep their size while the middle stretches. The colour tints the
// sprite. ContainsCanvasPoint stays the whole rectangle: rounded corners still take taps.
class Image : public Graphic, public UiDrawable {
public:
    enum class Type { Simple, Sliced };

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    // Shows a whole texture (a picture, or a camera's RenderTexture); null clears it.
    void SetTexture(std::shared_ptr<Texture> texture);

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    // Canvas units per sprite border pixel in Sliced images.
    float SliceScale() const { return _sliceScale; }
    void SetSliceScale(float scale) { _sliceScale = scale > 0.0f ? scale : 1.0f; }

    // Canvas units; the radius is limited to half the shorter side when drawn.
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius > 0.0f ? radius : 0.0f; }
    float BorderWidth() const { return _borderWidth; }
    Color BorderColor() const { return _borderColor; }
    void SetBorder(float width, Color color);

    // A shadow under the shape, moved by `offset` (canvas units, y down) and blurred over `blur`;
    // a transparent colour (the default) draws none.
    Color ShadowColor() const { return _shadowColor; }
    Vector2 ShadowOffset() const { return _shadowOffset; }
    float ShadowBlur() const { return _shadowBlur; }
    void SetShadow(Color color, Vector2 offset, float blur);

    void WriteQuads(UiQuadSink& sink, float alpha) const override;

private:
    void WriteSliced(UiQuadSink& sink, const Rect& rect, Color color) const;

    Sprite _sprite;
    Type _type = Type::Simple;
    float _sliceScale = 1.0f;
    float _cornerRadius = 0.0f;
    float _borderWidth = 0.0f;
    Color _borderColor{0.0f, 0.0f, 0.0f, 0.0f};
    Color _shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
    Vector2 _shadowOffset{0.0f, 0.0f};
    float _shadowBlur = 0.0f;
};

}  // namespace Engine
