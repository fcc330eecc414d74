#pragma once
#include "engine/core/Math.h"

namespace Engine {

// How a drawing surface of any shape maps onto canvas units. Layouts are authored on a 720x1280
// reference area; the canvas is the smallest rectangle of the surface's shape that holds that
// whole area at one uniform scale. A screen taller than 9:16 gets a 720-wide canvas with extra
// height, a wider one a 1280-high canvas with extra width, so nothing authored inside the
// reference area ever leaves the screen, edge-anchored elements follow the edges and full-canvas
// backgrounds cover the whole window.
class CanvasScaler {
public:
    static constexpr float ReferenceWidth = 720.0f;
    static constexpr float ReferenceHeight = 1280.0f;

    // The canvas size for a surface of the given size (pixels, or CSS pixels: only the shape
    // counts). A surface without area gets the reference size.
    static Vector2 CanvasSizeFor(float surfaceWidth, float surfaceHeight);
    // Canvas units per surface unit for that surface (the same along both axes).
    static float CanvasUnitsPerSurfaceUnit(float surfaceWidth, float surfaceHeight);
    // The reference area's place on a canvas of this size: centred.
    static Rect ReferenceRectOn(Vector2 canvasSize);
};

}  // namespace Engine
