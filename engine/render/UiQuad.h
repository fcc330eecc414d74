#pragma once
#include "engine/core/Math.h"

namespace Engine {

class Texture;

// One UI rectangle as the renderer draws it, in canvas units (origin top-left, y down).
// Shape Plain fills the rectangle with colour times texture. RoundedRect cuts the rectangle to
// a rounded rectangle by its signed distance (anti-aliased over about one pixel), with an optional
// inner border. Shadow draws the same rounded rectangle blurred by `softness` (canvas units); the
// quad must then be larger than the shape by the blur on every side (shapeRect is the shape).
struct UiQuad {
    enum class Shape { Plain = 0, RoundedRect = 1, Shadow = 2 };
    Rect rect;                       // the quad drawn
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};  // texture coordinates of rect's top-left corner and size
    Color color;                     // straight (not premultiplied) alpha
    const Texture* texture = nullptr;  // null: white; else owned by a std::shared_ptr (UiBatch keeps it for the frame)
    Shape shape = Shape::Plain;
    Rect shapeRect;                  // the rounded rectangle; ignored for Plain
    float cornerRadius = 0.0f;
    float borderWidth = 0.0f;
    Color borderColor{0.0f, 0.0f, 0.0f, 0.0f};
    float softness = 0.0f;
};

// What a drawable UI element writes its quads into, bottom-most first.
class UiQuadSink {
public:
    virtual ~UiQuadSink() = default;
    virtual void Add(const UiQuad& quad) = 0;
};

// Implemented by UI Graphics that the renderer can draw (Image; labels and raw images the same
// way). `alpha` is the effective canvas-group alpha, to be multiplied into every colour.
class UiDrawable {
public:
    virtual ~UiDrawable() = default;
    virtual void WriteQuads(UiQuadSink& sink, float alpha) const = 0;
};

}  // namespace Engine
