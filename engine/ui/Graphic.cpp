/*
 * Ties a drawn element to its object's rectangle, which also serves as the default hit area.
 */
#include "engine/ui/Graphic.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Engine {

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rect = Owner().GetRectTransform();
    if (!rect)
        throw std::logic_error("Graphic on '" + Owner().Path() +
                               "': UI elements need a UI object; create it with CreateUiObject or CreateUiChild");
    return *rect;
}

bool Graphic::ContainsCanvasPoint(Vector2 canvasPoint) const { return GetRectTransform().CanvasRect().Contains(canvasPoint); }

// Called only for its check, so an element on a non-UI object throws on waking rather than at its
// first draw or hit test.
void Graphic::Awake() { GetRectTransform(); }

}  // namespace Engine
