#pragma once
#include "engine/core/Transform.h"

namespace Engine {

// Layout of a UI node against its parent's rectangle, in canvas units (reference 720x1280,
// origin top-left, y down). Anchors and pivot are fractions of the parent's and own size,
// (0,0) being the top-left corner. The local scale of the Transform scales about the pivot.
class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v) { _anchorMin = v; }
    void SetAnchorMax(Vector2 v) { _anchorMax = v; }
    void SetAnchors(Vector2 min, Vector2 max) { _anchorMin = min; _anchorMax = max; }
    void SetPivot(Vector2 v) { _pivot = v; }
    void SetAnchoredPosition(Vector2 v) { _anchoredPosition = v; }
    void SetSizeDelta(Vector2 v) { _sizeDelta = v; }

    // Fills the parent, with optional insets (left, top, right, bottom).
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Fixed size placed at an anchor point of the parent.
    void Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

    // Own size from anchors and size delta, before scale.
    Vector2 Size() const;
    // Rectangle in the parent's unscaled space.
    Rect LocalRect() const;
    // Rectangle on the canvas, with every scale up the chain applied about each pivot.
    Rect CanvasRect() const;
    // Maps a point of this rect's unscaled local space (top-left origin) onto the canvas.
    Vector2 LocalToCanvas(Vector2 local) const;

private:
    Rect ParentRect() const;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
};

}  // namespace Engine
