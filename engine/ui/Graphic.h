#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class RectTransform;

// The base of every drawn UI element (images, labels). It lives on a UI object (one with a
// RectTransform) and fills that object's canvas rectangle. A Graphic with RaycastTarget set takes
// pointer input over its rectangle, and blocks what lies under it, fully transparent or not.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& GetRectTransform() const;
    // Whether a canvas point falls on this element; derived shapes may narrow the rectangle.
    virtual bool ContainsCanvasPoint(Vector2 canvasPoint) const;

    // Throws std::logic_error when the object is not a UI object.
    void Awake() override;

private:
    Color _color{};
    bool _raycastTarget = true;
};

}  // namespace Engine
