/*
 * Fits a canvas around the fixed reference area for a given surface shape; the unit scale is
 * derived from that canvas size, and the reference rectangle is centred on it.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vector2 CanvasScaler::CanvasSizeFor(float surfaceWidth, float surfaceHeight) {
    // Written so that NaN fails the test and takes the reference size.
    if (!(surfaceWidth > 0.0f && surfaceHeight > 0.0f) || !std::isfinite(surfaceWidth) || !std::isfinite(surfaceHeight))
        return {ReferenceWidth, ReferenceHeight};
    const float aspect = surfaceWidth / surfaceHeight;
    // At most one side grows: 1080x2400 has aspect 0.45, so the width stays max(720, 576) = 720
    // and the height becomes max(1280, 1600) = 1600.
    return {std::max(ReferenceWidth, ReferenceHeight * aspect), std::max(ReferenceHeight, ReferenceWidth / aspect)};
}

float CanvasScaler::CanvasUnitsPerSurfaceUnit(float surfaceWidth, float surfaceHeight) {
    if (!(surfaceWidth > 0.0f)) return 1.0f;
    return CanvasSizeFor(surfaceWidth, surfaceHeight).x / surfaceWidth;
}

Rect CanvasScaler::ReferenceRectOn(Vector2 canvasSize) {
    return Rect{(canvasSize.x - ReferenceWidth) * 0.5f, (canvasSize.y - ReferenceHeight) * 0.5f, ReferenceWidth, ReferenceHeight};
}

}  // namespace Engine
