#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// The outline of a board body in its local XZ plane (Vector2 x = local x, y = local z; local +z
// runs down the screen when the board stands upright facing the camera). Descriptions give shapes
// the way they look on screen, y pointing up, and are turned into this plane by z = -y.
//
// Description forms (every number in world units, angles in degrees):
//   {"generator": "circle", "radius": r}
//   {"generator": "ellipse", "radiusX": a, "radiusY": b}
//   {"generator": "roundedSquare", "width": w, "height": h, "cornerRadius": c}
//   {"generator": "polygon", "sides": n, "radius": r, "rotation": deg}      (hexagon: n = 6)
//   {"generator": "hexagon", "radius": r}
//   {"generator": "star", "tips": n, "outerRadius": R, "innerRadius": r, "rotation": deg}
//   {"generator": "heart", "width": w}
//   {"arcs": [{"center": [x, y], "radius": r, "from": deg, "to": deg}, ...]}  (joined in order)
//   {"points": [[x, y], ...]}
// An outline needs 3 to MaxPoints points, and must not cross itself.
class BoardTemplateOutline {
public:
    // Segments per full circle of the arc-based generators.
    static constexpr int CircleSegments = 64;
    // The most points an outline may have (the real ones have under 200); the self-crossing check
    // grows with the square of the count. Arcs are counted by the points they make.
    static constexpr size_t MaxPoints = 512;

    // nullopt and a reason in `error` for a description that is not one of the forms.
    static std::optional<std::vector<Engine::Vector2>> FromJson(const nlohmann::json& json, std::string& error);

    static std::vector<Engine::Vector2> Circle(float radius);
    static std::vector<Engine::Vector2> Ellipse(float radiusX, float radiusY);
    static std::vector<Engine::Vector2> RoundedSquare(float width, float height, float cornerRadius);
    static std::vector<Engine::Vector2> Polygon(int sides, float radius, float rotationDeg);
    static std::vector<Engine::Vector2> Star(int points, float outerRadius, float innerRadius, float rotationDeg);
    static std::vector<Engine::Vector2> Heart(float width);

    // Geometry on outlines (either turning direction).
    static bool Contains(const std::vector<Engine::Vector2>& outline, Engine::Vector2 point);
    static float DistanceToEdge(const std::vector<Engine::Vector2>& outline, Engine::Vector2 point);
    static bool IsSimple(const std::vector<Engine::Vector2>& outline);
    static void Bounds(const std::vector<Engine::Vector2>& outline, Engine::Vector2& min, Engine::Vector2& max);
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
