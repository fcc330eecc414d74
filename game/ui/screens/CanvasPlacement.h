#pragma once
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
class Transform;
}  // namespace Engine

namespace Common::BaseLogic::UISystem::GameScreen {

// Where UI objects are on the canvas. UI layout follows anchors, not Transform positions, so
// pooled UI copies are put in place through these.
class CanvasPlacement {
public:
    // The canvas point of the transform: its pivot for a UI object, its position's x and y
    // otherwise (callers pass canvas points for spatial ones).
    static Engine::Vector2 CanvasPointOf(const Engine::Transform& transform);
    // Anchors the rect to its parent's top-left corner and moves its pivot onto the canvas point,
    // undoing the parent chain's scale.
    static void PlaceAt(Engine::RectTransform& rect, Engine::Vector2 canvasPoint);
};

}  // namespace Common::BaseLogic::UISystem::GameScreen
