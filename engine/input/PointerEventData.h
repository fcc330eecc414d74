#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Engine {

// What a pointer handler is told. Positions are canvas units (origin top-left, y down).
struct PointerEventData {
    int finger = 0;
    Vector2 canvasPosition{0.0f};  // where the pointer is now
    Vector2 pressPosition{0.0f};   // where it went down
    Handle<GameObject> pressed;    // the object it went down on (empty: it went down on nothing)
    Handle<GameObject> entered;    // the object it is over (empty: nothing)

    GameObject* PressedObject() const { return pressed.Get(); }
    GameObject* EnteredObject() const { return entered.Get(); }
};

}  // namespace Engine
