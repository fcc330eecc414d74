/*
 * Turns a JSON description of a board body into a closed polygon in the board's plane and answers
 * geometric questions about such polygons. A description takes one of three routes, tried in the
 * order explicit points, arcs, named generator. All three then share the same final checks: finite
 * coordinates, merged duplicates, at least three points, no self-crossing. Outlines are plain
 * point lists whose last point joins the first implicitly, so the closing point is not stored
 * twice. There is no shared state; a failure returns nullopt and leaves its reason in the caller's
 * string.
 */
#include "game/board/BoardTemplateOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

using Engine::Vector2;
constexpr float Pi = 3.14159265358979f;

// Screen shape (y up) to the board's plane (z down the screen).
Vector2 ToPlane(float x, float y) { return {x, -y}; }

// An absent key gives the fallback and leaves `ok` alone, while a wrong type or a non-finite value
// clears it. Nothing here sets `ok` back to true, so a caller can read several keys with one flag
// and test it once at the end.
float Number(const nlohmann::json& json, const char* key, float fallback, bool& ok) {
    auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_number()) {
        ok = false;
        return fallback;
    }
    const float value = it->get<float>();
    if (!std::isfinite(value)) ok = false;
    return value;
}

bool Positive(float value) { return std::isfinite(value) && value > 0.0f; }

// The sign tells on which side of `a` the vector `b` lies; zero means they are parallel or one has
// no length.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// The segments cross when each one has its ends strictly on opposite sides of the other. For
// (0,0)-(2,2) against (0,2)-(2,0) the products are 4, -4 and -4, 4, so they cross. A zero product
// fails the strict tests, so segments that merely touch or lie along each other do not count.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

std::vector<Vector2> BoardTemplateOutline::Ellipse(float radiusX, float radiusY) {
    std::vector<Vector2> points;
    // Stops one step short of the full turn, because the point at 360 degrees would repeat the
    // first.
    for (int i = 0; i < CircleSegments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / CircleSegments;
        points.push_back(ToPlane(radiusX * std::cos(angle), radiusY * std::sin(angle)));
    }
    return points;
}

std::vector<Vector2> BoardTemplateOutline::Circle(float radius) { return Ellipse(radius, radius); }

std::vector<Vector2> BoardTemplateOutline::RoundedSquare(float width, float height, float cornerRadius) {
    // The radius is capped at half the shorter side so that the corners cannot overlap: a 4 by 2
    // shape asking for 3 gets 1. Both sizes must be non-negative, since std::clamp needs an
    // ordered range.
    const float c = std::clamp(cornerRadius, 0.0f, 0.5f * std::min(width, height));
    const float hx = 0.5f * width - c, hy = 0.5f * height - c;
    // The order matches the quarter turns below: corner 0 sweeps 0 to 90 degrees, corner 1 sweeps
    // 90 to 180, and so on, which keeps the outline running in one direction.
    const Vector2 centres[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    constexpr int cornerSegments = 10;
    std::vector<Vector2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= cornerSegments; ++i) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(i) / cornerSegments) * 0.5f * Pi;
            // With no rounding, every step of a corner would land on the same spot, so one point
            // is kept and the result has 4 points instead of 44.
            if (c == 0.0f && i > 0) break;
            points.push_back(ToPlane(centres[corner].x + c * std::cos(angle), centres[corner].y + c * std::sin(angle)));
        }
    }
    return points;
}

// With a rotation of 0 the first vertex points right on the screen, and positive angles turn
// counterclockwise there.
std::vector<Vector2> BoardTemplateOutline::Polygon(int sides, float radius, float rotationDeg) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        const float angle = glm::radians(rotationDeg) + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back(ToPlane(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return points;
}

std::vector<Vector2> BoardTemplateOutline::Star(int points, float outerRadius, float innerRadius, float rotationDeg) {
    std::vector<Vector2> outline;
    // Tips and notches alternate, even indices being tips, so the angle step is half the spacing
    // between tips: 36 degrees for a five-tipped star.
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = glm::radians(rotationDeg) + Pi * static_cast<float>(i) / static_cast<float>(points);
        const float radius = (i % 2 == 0) ? outerRadius : innerRadius;
        outline.push_back(ToPlane(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return outline;
}

std::vector<Vector2> BoardTemplateOutline::Heart(float width) {
    // The classic heart curve, 32 units wide at t = pi/2, scaled to `width`, its middle at the
    // origin.
    const float scale = width / 32.0f;
    std::vector<Vector2> points;
    for (int i = 0; i < CircleSegments; ++i) {
        const float t = 2.0f * Pi * static_cast<float>(i) / CircleSegments;
        // The base is negative for half the turn; std::pow accepts that because the exponent is a
        // whole number.
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // The curve's y runs from -17 to about 12, so adding 2.5 centres it vertically.
        points.push_back(ToPlane(scale * x, scale * (y + 2.5f)));
    }
    // The cusp at the top comes out as two points on top of each other at t = 0; one is enough.
    points.erase(std::unique(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return glm::length(a - b) < 1e-4f; }),
                 points.end());
    return points;
}

// When several forms are present, "points" wins over "arcs", and "arcs" over "generator". `error`
// is written only on failure.
std::optional<std::vector<Vector2>> BoardTemplateOutline::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the outline is not an object";
        return std::nullopt;
    }
    std::vector<Vector2> points;
    bool ok = true;
    if (auto it = json.find("points"); it != json.end()) {
        if (!it->is_array() || it->size() > MaxPoints) {
            error = "\"points\" is not a list of at most " + std::to_string(MaxPoints) + " points";
            return std::nullopt;
        }
        for (const auto& point : *it) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
                error = "a point is not [x, y]";
                return std::nullopt;
            }
            points.push_back(ToPlane(point[0].get<float>(), point[1].get<float>()));
        }
    } else if (auto arcs = json.find("arcs"); arcs != json.end()) {
        if (!arcs->is_array() || arcs->size() > MaxPoints) {
            error = "\"arcs\" is not a list of at most " + std::to_string(MaxPoints) + " arcs";
            return std::nullopt;
        }
        for (const auto& arc : *arcs) {
            if (!arc.is_object() || !arc.contains("center") || !arc["center"].is_array() || arc["center"].size() != 2 ||
                !arc["center"][0].is_number() || !arc["center"][1].is_number()) {
                error = "an arc has no \"center\": [x, y]";
                return std::nullopt;
            }
            const float cx = arc["center"][0].get<float>(), cy = arc["center"][1].get<float>();
            const float radius = Number(arc, "radius", 0.0f, ok);
            const float from = Number(arc, "from", 0.0f, ok), to = Number(arc, "to", 0.0f, ok);
            // Tested before the step count is computed, so the conversion to int below only sees a
            // finite sweep of at most 360 degrees.
            if (!ok || radius < 0.0f || std::abs(to - from) > 360.0f) {
                error = "an arc needs a radius of 0 or more and at most a full turn";
                return std::nullopt;
            }
            // Steps are in proportion to the sweep: 90 degrees gives 16 steps and thus 17 points.
            // The minimum of 1 keeps an arc with equal angles from dividing by zero.
            const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / 360.0f * CircleSegments)));
            // Counted before duplicates are merged: four joined quarter arcs of one circle count
            // as 68 here and end up as 64.
            if (points.size() + static_cast<size_t>(steps) + 1 > MaxPoints) {
                error = "the arcs make more than " + std::to_string(MaxPoints) + " outline points";
                return std::nullopt;
            }
            for (int i = 0; i <= steps; ++i) {
                // An arc of radius 0 contributes just its centre, which is how a sharp corner is
                // written among arcs.
                if (radius == 0.0f && i > 0) break;
                const float angle = glm::radians(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
                points.push_back(ToPlane(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
            }
        }
    } else {
        const auto generator = json.find("generator");
        if (generator == json.end() || !generator->is_string()) {
            error = "the outline has no \"points\", \"arcs\" or \"generator\"";
            return std::nullopt;
        }
        const std::string name = generator->get<std::string>();
        if (name == "circle") {
            const float r = Number(json, "radius", 0.0f, ok);
            if (ok && Positive(r)) points = Circle(r);
        } else if (name == "ellipse") {
            const float a = Number(json, "radiusX", 0.0f, ok), b = Number(json, "radiusY", 0.0f, ok);
            if (ok && Positive(a) && Positive(b)) points = Ellipse(a, b);
        } else if (name == "roundedSquare") {
            // A missing height takes the width, giving a square.
            const float w = Number(json, "width", 0.0f, ok), h = Number(json, "height", w, ok);
            const float c = Number(json, "cornerRadius", 0.0f, ok);
            if (ok && Positive(w) && Positive(h) && c >= 0.0f) points = RoundedSquare(w, h, c);
        } else if (name == "polygon" || name == "hexagon") {
            const float sides = name == "hexagon" ? 6.0f : Number(json, "sides", 0.0f, ok);
            const float r = Number(json, "radius", 0.0f, ok), rotation = Number(json, "rotation", 0.0f, ok);
            // The range is checked while the count is still a float; the cast then drops any
            // fraction, so 6.9 gives 6 sides.
            if (ok && sides >= 3.0f && sides <= 64.0f && Positive(r)) points = Polygon(static_cast<int>(sides), r, rotation);
        } else if (name == "star") {
            const float n = Number(json, "tips", 5.0f, ok);
            const float outer = Number(json, "outerRadius", 0.0f, ok), inner = Number(json, "innerRadius", 0.0f, ok);
            const float rotation = Number(json, "rotation", 90.0f, ok);
            if (ok && n >= 3.0f && n <= 32.0f && Positive(outer) && Positive(inner) && inner < outer)
                points = Star(static_cast<int>(n), outer, inner, rotation);
        } else if (name == "heart") {
            const float w = Number(json, "width", 0.0f, ok);
            if (ok && Positive(w)) points = Heart(w);
        } else {
            error = "unknown outline generator \"" + name + "\"";
            return std::nullopt;
        }
        // Each generator branch leaves the list empty when a size is rejected, and a missing size
        // falls back to 0 and is rejected too, so this one test reports them all.
        if (points.empty()) {
            error = "the \"" + name + "\" outline has missing or bad sizes";
            return std::nullopt;
        }
    }
    // Must come before the geometric checks: comparisons with NaN are false, so such a point would
    // slip through both the merging and the crossing test.
    for (const Vector2& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            error = "the outline has a point that is not a finite number";
            return std::nullopt;
        }
    // Arcs that meet end to start would repeat a point.
    points.erase(std::unique(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return glm::length(a - b) < 1e-4f; }),
                 points.end());
    // std::unique compares only neighbours in the list, so the pair formed by the last and first
    // points needs its own test.
    if (points.size() > 1 && glm::length(points.front() - points.back()) < 1e-4f) points.pop_back();
    if (points.size() < 3) {
        error = "the outline has fewer than 3 points";
        return std::nullopt;
    }
    if (!IsSimple(points)) {
        error = "the outline crosses itself";
        return std::nullopt;
    }
    return points;
}

// Casts a ray towards +x and flips the answer at each edge it meets, so an odd number of hits
// means inside. An edge counts only if its ends fall on different sides of the ray's height, which
// also rules out a division by zero for level edges and counts a shared vertex consistently. An
// empty outline gives false.
bool BoardTemplateOutline::Contains(const std::vector<Vector2>& outline, Vector2 point) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[i], b = outline[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The distance is unsigned, so it does not tell inside from outside; Contains does that. An empty
// outline gives the largest float.
float BoardTemplateOutline::DistanceToEdge(const std::vector<Vector2>& outline, Vector2 point) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vector2 a = outline[j], b = outline[i];
        const Vector2 ab = b - a;
        const float lengthSq = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the edge itself: for (0,0)-(4,0) and the point
        // (6,0), 24/16 = 1.5 becomes 1 and the distance is 2. An edge of no length is treated as a
        // point.
        const float t = lengthSq > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(point - (a + t * ab)));
    }
    return best;
}

// Compares every pair of edges that share no vertex, starting at i + 2 to skip the next edge. A
// triangle has no such pair and always passes, and edges that only touch are accepted.
bool BoardTemplateOutline::IsSimple(const std::vector<Vector2>& outline) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return false;
        }
    return true;
}

void BoardTemplateOutline::Bounds(const std::vector<Vector2>& outline, Vector2& min, Vector2& max) {
    min = Vector2(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be a tiny positive one and wrong for
    // outlines with negative coordinates. An empty outline leaves `min` above `max`.
    max = Vector2(std::numeric_limits<float>::lowest());
    for (const Vector2& p : outline) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
