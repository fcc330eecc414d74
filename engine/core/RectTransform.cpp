/*
 * Computes UI rectangles on demand from anchors, pivot, offset and size delta, with no cached
 * result, so a change to a parent shows in the next query. Sizes resolve up the parent chain until
 * a node whose parent has no RectTransform falls back to the world's canvas size. Points climb the
 * same chain to reach canvas space, picking up each node's scale.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

void RectTransform::Stretch(float left, float top, float right, float bottom) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _pivot = {0.5f, 0.5f};
    // With insets 10 and 30 in a parent 100 wide, the size is 100 - 40 = 60 and the offset is -10,
    // so the centre lands at 40 and the rect spans 10 to 70.
    _sizeDelta = {-(left + right), -(top + bottom)};
    _anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

void RectTransform::Place(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot) {
    _anchorMin = _anchorMax = anchor;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = size;
    _pivot = pivot;
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = Owner().Parent();
    if (parent && parent->GetRectTransform()) {
        const Vector2 s = parent->GetRectTransform()->Size();
        return {0, 0, s.x, s.y};
    }
    const Vector2 canvas = GetWorld().CanvasSize();
    return {0, 0, canvas.x, canvas.y};
}

Vector2 RectTransform::Size() const {
    const Rect p = ParentRect();
    return {(_anchorMax.x - _anchorMin.x) * p.width + _sizeDelta.x, (_anchorMax.y - _anchorMin.y) * p.height + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    const Rect p = ParentRect();
    const Vector2 size{(_anchorMax.x - _anchorMin.x) * p.width + _sizeDelta.x,
                       (_anchorMax.y - _anchorMin.y) * p.height + _sizeDelta.y};
    const Vector2 anchorLo{p.x + _anchorMin.x * p.width, p.y + _anchorMin.y * p.height};
    const Vector2 anchorHi{p.x + _anchorMax.x * p.width, p.y + _anchorMax.y * p.height};
    // The pivot fraction also picks the reference point between the anchors; when both anchors
    // coincide, that point is the anchor itself.
    const Vector2 reference = anchorLo + (anchorHi - anchorLo) * _pivot;
    const Vector2 pivotPoint = reference + _anchoredPosition;
    return {pivotPoint.x - _pivot.x * size.x, pivotPoint.y - _pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    // Into the parent's local space: scale about the pivot, then offset by our rect's origin.
    const Rect r = LocalRect();
    const Vector3 s = LocalScale();
    const Vector2 pivotLocal{_pivot.x * r.width, _pivot.y * r.height};
    const Vector2 scaled = pivotLocal + (local - pivotLocal) * Vector2(s.x, s.y);
    Vector2 inParent{r.x + scaled.x, r.y + scaled.y};
    const GameObject* parent = Owner().Parent();
    if (parent && parent->GetRectTransform()) return parent->GetRectTransform()->LocalToCanvas(inParent);
    return inParent;
}

Rect RectTransform::CanvasRect() const {
    const Rect r = LocalRect();
    const Vector2 a = LocalToCanvas({0, 0});
    const Vector2 b = LocalToCanvas({r.width, r.height});
    // A negative scale can swap the corners, so they are sorted to keep width and height
    // non-negative.
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine
