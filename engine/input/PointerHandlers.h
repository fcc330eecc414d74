#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// Pointer handler interfaces, implemented by components. An event goes to the object under the
// pointer or, when none of its enabled components implements the interface, to its nearest
// ancestor that has one; every enabled component of that object implementing it is called.
// Enter and exit come only while a finger is down (a touch enters where it lands).

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

// Released over the object that took the down, or over one of its descendants.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
