/*
 * Two-way conversion between canvas points and a rect's anchored position. CanvasPointOf reads
 * where a transform stands on the canvas, and PlaceAt solves for the anchored position that puts a
 * rect on such a point, so the result of the first can be handed straight to the second.
 */
#include "game/ui/screens/CanvasPlacement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Common::BaseLogic::UISystem::GameScreen {

Engine::Vector2 CanvasPlacement::CanvasPointOf(const Engine::Transform& transform) {
    if (const auto* rect = transform.Owner().GetRectTransform()) {
        const Engine::Rect local = rect->LocalRect();
        // The pivot is a fraction of the size: pivot (0.5, 0.5) in a 200 by 100 rect gives local
        // point (100, 50).
        return rect->LocalToCanvas({rect->Pivot().x * local.width, rect->Pivot().y * local.height});
    }
    const Engine::Vector3 position = transform.Position();
    return {position.x, position.y};
}

void CanvasPlacement::PlaceAt(Engine::RectTransform& rect, Engine::Vector2 canvasPoint) {
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    Engine::Vector2 local = canvasPoint;
    if (const Engine::GameObject* parent = rect.Owner().Parent(); parent && parent->GetRectTransform()) {
        const Engine::RectTransform& parentRect = *parent->GetRectTransform();
        const Engine::Vector2 origin = parentRect.LocalToCanvas({0.0f, 0.0f});
        // Canvas length of one parent unit on each axis. With origin (100, 50), unit (2, 2) and
        // canvas point (140, 90), local becomes (20, 20).
        const Engine::Vector2 unit = parentRect.LocalToCanvas({1.0f, 1.0f}) - origin;
        // A parent scaled to nothing has no inside; its top-left corner is as good as any point.
        local = {std::abs(unit.x) > 1e-6f ? (canvasPoint.x - origin.x) / unit.x : 0.0f,
                 std::abs(unit.y) > 1e-6f ? (canvasPoint.y - origin.y) / unit.y : 0.0f};
    }
    rect.SetAnchoredPosition(local);
}

}  // namespace Common::BaseLogic::UISystem::GameScreen
