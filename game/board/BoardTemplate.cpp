#include "game/board/BoardTemplate.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/board/BoardTemplateOutline.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

using Engine::Color;
using Engine::Vector2;
using LevelSystem::ColorData;

constexpr float Pi = 3.14159265358979f;

// An outline's edge from a to b with what FitsInside works out of it, once per layout.
struct OutlineEdge {
    float ax, az, bx, bz;
    float ex, ez, lengthSq;
    float minX, maxX, minZ, maxZ;
};

// Edge i runs from point i - 1 to point i (the first from the last point).
std::vector<OutlineEdge> EdgesOf(const std::vector<Vector2>& outline) {
    std::vector<OutlineEdge> edges;
    edges.reserve(outline.size());
    const size_t n = outline.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float ax = outline[j].x, az = outline[j].y, bx = outline[i].x, bz = outline[i].y;
        const float ex = bx - ax, ez = bz - az;
        edges.push_back({ax, az, bx, bz, ex, ez, ex * ex + ez * ez, std::min(ax, bx), std::max(ax, bx), std::min(az, bz), std::max(az, bz)});
    }
    return edges;
}

// Inside the outline and at least sqrt(clearanceSq) from every edge. Plain arithmetic: layouts
// test many thousands of points. An edge whose bounds lie farther than `reach` (the clearance
// with a margin well beyond rounding) from the point cannot come within the clearance, so its
// distance is not worked out: the answer is the same as with every distance, only sooner.
bool FitsInside(const std::vector<OutlineEdge>& edges, float px, float pz, float clearanceSq, float reach) {
    bool inside = false;
    for (const OutlineEdge& e : edges) {
        if ((e.bz > pz) != (e.az > pz) && px < (e.ax - e.bx) * (pz - e.bz) / (e.az - e.bz) + e.bx) inside = !inside;
        if (px < e.minX - reach || px > e.maxX + reach || pz < e.minZ - reach || pz > e.maxZ + reach) continue;
        float t = e.lengthSq > 0.0f ? ((px - e.ax) * e.ex + (pz - e.az) * e.ez) / e.lengthSq : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float dx = px - (e.ax + t * e.ex), dz = pz - (e.az + t * e.ez);
        if (dx * dx + dz * dz < clearanceSq) return false;
    }
    return inside;
}

// Samples a `step` apart from 0 up to `length` inclusive (the last within rounding of it).
int SamplesOver(float length, float step) { return length >= 0.0f ? static_cast<int>(std::floor(length / step + 1e-3f)) + 1 : 0; }

const std::vector<Color>& Rainbow() {
    static const std::vector<Color> colors = {{255, 94, 120, 255}, {255, 150, 70, 255}, {255, 214, 72, 255}, {110, 214, 110, 255},
                                              {70, 190, 235, 255}, {96, 124, 240, 255}, {180, 110, 235, 255}};
    return colors;
}

bool ReadColor(const nlohmann::json& json, Color& color) {
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) return false;
    float* channels[4] = {&color.r, &color.g, &color.b, &color.a};
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return false;
        const float value = json[i].get<float>();
        if (!(value >= 0.0f && value <= 255.0f)) return false;
        *channels[i] = value;
    }
    if (json.size() == 3) color.a = 255.0f;
    return true;
}

bool ReadFloat(const nlohmann::json& json, const char* key, float& value) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number()) return false;
    value = it->get<float>();
    return std::isfinite(value);
}

}  // namespace

std::string BoardTemplate::ResourceName(LevelSystem::FidgetTypeEnum type) { return "boards/" + LevelSystem::FidgetTypeName(type); }

std::optional<BoardTemplate> BoardTemplate::FromJson(LevelSystem::FidgetTypeEnum type, const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the description is not an object";
        return std::nullopt;
    }
    BoardTemplate board;
    board.fidgetType = type;
    if (auto it = json.find("title"); it != json.end() && it->is_string()) board.title = it->get<std::string>();
    if (board.title.size() > MaxTitleBytes) {
        error = "\"title\" is longer than " + std::to_string(MaxTitleBytes) + " bytes";
        return std::nullopt;
    }

    auto outline = json.find("outline");
    if (outline == json.end()) {
        error = "no \"outline\"";
        return std::nullopt;
    }
    auto points = BoardTemplateOutline::FromJson(*outline, error);
    if (!points) return std::nullopt;
    board.outline = std::move(*points);
    for (const Vector2& p : board.outline)
        if (std::abs(p.x) > MaxExtent || std::abs(p.y) > MaxExtent) {
            error = "the outline reaches past " + std::to_string(static_cast<int>(MaxExtent)) + " units from the board's middle";
            return std::nullopt;
        }

    if (!ReadFloat(json, "thickness", board.thickness) || !ReadFloat(json, "bevel", board.bevel) ||
        board.thickness < MinThickness || board.thickness > MaxThickness || board.bevel < 0.0f || board.bevel * 2.0f >= board.thickness) {
        error = "\"thickness\" must be " + std::to_string(MinThickness) + " to " + std::to_string(MaxThickness) +
                " and \"bevel\" 0 or more and under half the thickness";
        return std::nullopt;
    }
    if (auto it = json.find("pattern"); it != json.end()) {
        if (!it->is_string() || (*it != "grid" && *it != "hex" && *it != "rings")) {
            error = "\"pattern\" must be \"grid\", \"hex\" or \"rings\"";
            return std::nullopt;
        }
        board.pattern = it->get<std::string>();
    }
    if (auto it = json.find("center"); it != json.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            error = "\"center\" is not [x, y]";
            return std::nullopt;
        }
        board.center = {(*it)[0].get<float>(), -(*it)[1].get<float>()};
        if (!(std::abs(board.center.x) <= MaxExtent && std::abs(board.center.y) <= MaxExtent)) {
            error = "\"center\" lies past " + std::to_string(static_cast<int>(MaxExtent)) + " units from the board's middle";
            return std::nullopt;
        }
    }
    board.bodyColor = ColorData{{235, 240, 250, 255}, {255, 255, 255, 255}, {170, 175, 210, 255}};
    if (auto it = json.find("bodyColor"); it != json.end()) {
        if (!it->is_object() || !ReadColor(it->value("_mainColor", nlohmann::json()), board.bodyColor._mainColor) ||
            !ReadColor(it->value("_highLightColor", nlohmann::json()), board.bodyColor._highLightColor) ||
            !ReadColor(it->value("_shadowColor", nlohmann::json()), board.bodyColor._shadowColor)) {
            error = "\"bodyColor\" needs \"_mainColor\", \"_highLightColor\" and \"_shadowColor\" as [r, g, b(, a)] in 0..255";
            return std::nullopt;
        }
    }
    board.rowColors = Rainbow();
    if (auto it = json.find("rowColors"); it != json.end()) {
        if (!it->is_array() || it->empty() || it->size() > MaxRowColors) {
            error = "\"rowColors\" is not a list of 1 to " + std::to_string(MaxRowColors) + " colours";
            return std::nullopt;
        }
        board.rowColors.clear();
        for (const auto& entry : *it) {
            Color color{0, 0, 0, 255};
            if (!ReadColor(entry, color)) {
                error = "a row colour is not [r, g, b(, a)] in 0..255";
                return std::nullopt;
            }
            board.rowColors.push_back(color);
        }
    }

    auto variants = json.find("variants");
    if (variants == json.end() || !variants->is_array() || variants->empty()) {
        error = "no \"variants\"";
        return std::nullopt;
    }
    for (const auto& entry : *variants) {
        BoardVariantLayout variant;
        const auto difficulty = entry.is_object() && entry.contains("difficulty") && entry["difficulty"].is_string()
                                    ? LevelSystem::ParseTypeDifficulty(entry["difficulty"].get<std::string>())
                                    : std::nullopt;
        if (!difficulty) {
            error = "a variant has no \"difficulty\" of Simple, Middle or Hard";
            return std::nullopt;
        }
        variant.difficulty = *difficulty;
        if (board.FindVariant(variant.difficulty)) {
            error = "two variants of difficulty " + entry["difficulty"].get<std::string>();
            return std::nullopt;
        }
        if (!ReadFloat(entry, "spacing", variant.spacing) || !ReadFloat(entry, "bubbleRadius", variant.bubbleRadius) ||
            variant.bubbleRadius <= 0.05f || variant.spacing <= 2.0f * variant.bubbleRadius) {
            error = "a variant needs a \"bubbleRadius\" over 0.05 and a \"spacing\" over twice the radius (bubbles must not touch)";
            return std::nullopt;
        }
        // The twin ray starts at a bubble's base; the twin's collider must lie wholly beyond it.
        if (variant.bubbleRadius >= board.thickness) {
            error = "a variant's \"bubbleRadius\" must be under the board's thickness, so twins stay apart";
            return std::nullopt;
        }
        if (auto count = entry.find("bubbleCount"); count != entry.end()) {
            if (!count->is_number_integer() || count->get<int64_t>() < 0 || count->get<int64_t>() > static_cast<int64_t>(2 * MaxBubblesPerFace)) {
                error = "\"bubbleCount\" is not a whole number from 0 to " + std::to_string(2 * MaxBubblesPerFace);
                return std::nullopt;
            }
            variant.bubbleCount = static_cast<int>(count->get<int64_t>());
        }
        board.variants.push_back(variant);
        const size_t faceBubbles = board.FaceLayout(variant).size();
        if (faceBubbles == 0 || faceBubbles > MaxBubblesPerFace) {
            error = "the " + entry["difficulty"].get<std::string>() + " variant fits " +
                    (faceBubbles == 0 ? std::string("no bubble inside the outline")
                                      : "more than " + std::to_string(MaxBubblesPerFace) + " bubbles on a face");
            return std::nullopt;
        }
    }
    if (auto it = json.find("default"); it != json.end()) {
        const auto difficulty = it->is_string() ? LevelSystem::ParseTypeDifficulty(it->get<std::string>()) : std::nullopt;
        const BoardVariantLayout* found = difficulty ? board.FindVariant(*difficulty) : nullptr;
        if (!found) {
            error = "\"default\" names no variant of the board";
            return std::nullopt;
        }
        board.defaultVariant = static_cast<size_t>(found - board.variants.data());
    }
    return board;
}

std::optional<BoardTemplate> BoardTemplate::Load(const Engine::Resources& resources, LevelSystem::FidgetTypeEnum type) {
    std::string error;
    auto board = Load(resources, type, error);
    if (!board) Engine::Log::Error("Board description \"" + ResourceName(type) + "\" " + error + "; the board type has no template");
    return board;
}

std::optional<BoardTemplate> BoardTemplate::Load(const Engine::Resources& resources, LevelSystem::FidgetTypeEnum type, std::string& error) {
    const auto path = resources.FindPath(ResourceName(type));
    if (!path) {
        error = "is missing";
        return std::nullopt;
    }
    const auto text = Engine::Resources::ReadContentFile(*path, &error);
    if (!text) {
        error = "is " + error;
        return std::nullopt;
    }
    std::string why;
    const nlohmann::json json = Engine::ContentJson::Parse(*text, why);
    if (json.is_discarded()) {
        error = "is " + why;
        return std::nullopt;
    }
    auto board = FromJson(type, json, error);
    if (!board) error = "is refused: " + error;
    return board;
}

const BoardVariantLayout* BoardTemplate::FindVariant(LevelSystem::TypeDifficultyEnum difficulty) const {
    for (const BoardVariantLayout& variant : variants)
        if (variant.difficulty == difficulty) return &variant;
    return nullptr;
}

std::vector<BoardBubbleSpot> BoardTemplate::FaceLayout(const BoardVariantLayout& variant) const {
    std::vector<BoardBubbleSpot> spots;
    const float clearance = variant.bubbleRadius + bevel + EdgeMargin;
    const std::vector<OutlineEdge> edges = EdgesOf(outline);
    const float clearanceSq = clearance * clearance, edgeReach = clearance * 1.001f + 1e-4f;
    auto fits = [&](Vector2 p) { return FitsInside(edges, p.x, p.y, clearanceSq, edgeReach); };
    Vector2 min, max;
    BoardTemplateOutline::Bounds(outline, min, max);
    // Beyond the limits FromJson keeps, the scans below would not end in reasonable time.
    const Vector2 reachable(MaxExtent);
    if (outline.size() < 3 || glm::any(glm::lessThan(min, -reachable)) || glm::any(glm::greaterThan(max, reachable)) ||
        glm::any(glm::greaterThan(glm::abs(center), reachable)) || !(variant.spacing > 0.0f))
        return spots;
    const float s = variant.spacing;
    // Where bubble centres may go, to size the pattern to the shape: the first and last rows
    // that take a bubble, and the farthest a centre may lie from the pattern's centre.
    // Every scan counts its samples (a float stepped by += stops moving at large coordinates), and
    // FromJson keeps outlines within MaxExtent, so each scan has at most a few thousand samples.
    constexpr float coarseStep = 0.1f, fineStep = 0.02f;
    auto rowHasRoom = [&](float z) {
        for (int i = 0, n = SamplesOver(max.x - min.x, coarseStep); i < n; ++i)
            if (fits({min.x + static_cast<float>(i) * coarseStep, z})) return true;
        return false;
    };
    const int zSamples = SamplesOver(max.y - min.y, fineStep);
    int low = 0, high = zSamples - 1;
    while (low < zSamples && !rowHasRoom(min.y + static_cast<float>(low) * fineStep)) ++low;
    while (high >= low && !rowHasRoom(max.y - static_cast<float>(zSamples - 1 - high) * fineStep)) --high;
    const float lowZ = min.y + static_cast<float>(low) * fineStep;
    const float highZ = max.y - static_cast<float>(zSamples - 1 - high) * fineStep;
    float reach = 0.0f;
    if (pattern == "rings") {
        const float farthest = glm::length(glm::max(glm::abs(min - center), glm::abs(max - center)));
        for (int direction = 0; direction < 72; ++direction) {
            const Vector2 along{std::cos(direction * Pi / 36.0f), std::sin(direction * Pi / 36.0f)};
            for (int i = 0, n = SamplesOver(farthest, fineStep); i < n; ++i) {
                const float radius = farthest - static_cast<float>(i) * fineStep;
                if (radius <= reach) break;
                if (fits(center + radius * along)) {
                    reach = radius;
                    break;
                }
            }
        }
    }
    if (low >= zSamples || high < low) return spots;
    // Keeps every bubble a full spacing from the ones already placed (two runs of a row that
    // almost meet across a notch could otherwise crowd each other).
    // Past MaxBubblesPerFace the layout stops: FromJson refuses such a variant, and the check of
    // each new bubble against the placed ones would grow with their square.
    auto place = [&](Vector2 p, int row) {
        if (spots.size() > MaxBubblesPerFace || !fits(p)) return;
        for (const BoardBubbleSpot& spot : spots)
            if (glm::length(spot.position - p) < s * 0.999f) return;
        spots.push_back({p, row});
    };

    if (pattern == "rings") {
        // Rings spread evenly from the centre to the rim.
        const int rings = static_cast<int>(std::floor(reach / s));
        const float ringStep = rings > 0 ? reach / static_cast<float>(rings) : s;
        for (int ring = 0; ring <= rings; ++ring) {
            const float radius = static_cast<float>(ring) * ringStep;
            // Slightly fewer bubbles than the circumference holds, so neighbours on a ring stay a
            // full spacing apart (a chord is shorter than its arc).
            const int count = ring == 0 ? 1 : static_cast<int>(std::floor(2.0f * Pi * radius / (s * 1.05f)));
            for (int i = 0; i < count; ++i) {
                const float angle = -0.5f * Pi + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(count);
                place(center + radius * Vector2{std::cos(angle), std::sin(angle)}, ring);
            }
        }
        return spots;
    }

    if (pattern == "hex") {
        const float rowStep = s * 0.8660254f;
        const int rowsAbove = static_cast<int>(std::ceil((center.y - min.y) / rowStep));
        const int rowsBelow = static_cast<int>(std::ceil((max.y - center.y) / rowStep));
        const int columnsLeft = static_cast<int>(std::ceil((center.x - min.x) / s)) + 1;
        const int columnsRight = static_cast<int>(std::ceil((max.x - center.x) / s)) + 1;
        int row = 0;
        for (int r = -rowsAbove; r <= rowsBelow; ++r) {
            const float z = center.y + static_cast<float>(r) * rowStep;
            const float offset = (r % 2 != 0) ? 0.5f * s : 0.0f;
            const size_t before = spots.size();
            // Symmetric about the centre, so symmetric outlines get symmetric faces.
            for (int c = -columnsLeft; c <= columnsRight; ++c) place({center.x + offset + static_cast<float>(c) * s, z}, row);
            if (spots.size() > before) ++row;
        }
        return spots;
    }

    // Grid: rows a spacing apart, centred over the height bubbles can take; in each row every run
    // of room is filled with bubbles a spacing apart, centred in the run, so narrow strokes
    // (letters, stems) get bubbles down their middle.
    const int rows = static_cast<int>(std::floor((highZ - lowZ) / s)) + 1;
    const float firstZ = 0.5f * (lowZ + highZ) - 0.5f * static_cast<float>(rows - 1) * s;
    int row = 0;
    for (int r = 0; r < rows; ++r) {
        const float z = firstZ + static_cast<float>(r) * s;
        const size_t before = spots.size();
        float runStart = 0.0f;
        bool inRun = false;
        const int xSamples = SamplesOver(max.x - min.x, fineStep);
        for (int i = 0; i <= xSamples; ++i) {
            const float x = min.x + static_cast<float>(i) * fineStep;
            const bool ok = i < xSamples && fits({x, z});
            if (ok && !inRun) {
                runStart = x;
                inRun = true;
            } else if (!ok && inRun) {
                inRun = false;
                const float runEnd = x - fineStep;
                const int count = static_cast<int>(std::floor((runEnd - runStart) / s)) + 1;
                const float first = 0.5f * (runStart + runEnd) - 0.5f * static_cast<float>(count - 1) * s;
                for (int i = 0; i < count; ++i) place({first + static_cast<float>(i) * s, z}, row);
            }
        }
        if (spots.size() > before) ++row;
    }
    return spots;
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
