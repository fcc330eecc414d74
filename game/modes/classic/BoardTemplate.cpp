/*
 * Turns a board's JSON description into a checked template and works out where the bubbles sit on
 * its face. Loading parses the text, then fills the template step by step and gives up with a
 * reason at the first bad value. The outline, bevel, pattern and centre must be in place before
 * the variants are read, because each variant is tried out with a real face layout and refused if
 * no bubble fits. Layouts work in the face plane, where a Vector2's y holds the board's z.
 */
#include "game/modes/classic/BoardTemplate.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/modes/classic/BoardTemplateOutline.h"
#include "game/modes/classic/LevelsConfig.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

using Engine::Color;
using Engine::Vector2;
using LevelSystem::ColorData;

constexpr float Pi = 3.14159265358979f;

// Inside the outline and at least sqrt(clearanceSq) from every edge. Plain arithmetic: layouts
// test many thousands of points.
bool FitsInside(const std::vector<Vector2>& outline, float px, float pz, float clearanceSq) {
    // Even-odd test: each edge crossed on the way towards +x flips the answer. The
    // strict/non-strict pair of comparisons counts a corner shared by two edges once, and it skips
    // edges of constant z, so az - bz is not zero in the division.
    bool inside = false;
    const size_t n = outline.size();
    // j starts at the last point, so the closing edge is tested too. An empty outline runs no pass
    // and gives false.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float ax = outline[j].x, az = outline[j].y, bx = outline[i].x, bz = outline[i].y;
        if ((bz > pz) != (az > pz) && px < (ax - bx) * (pz - bz) / (az - bz) + bx) inside = !inside;
        const float ex = bx - ax, ez = bz - az, lengthSq = ex * ex + ez * ez;
        // How far along the edge the nearest point lies, clamped to its ends. An edge of zero
        // length measures to its one point instead of dividing by zero.
        float t = lengthSq > 0.0f ? ((px - ax) * ex + (pz - az) * ez) / lengthSq : 0.0f;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        const float dx = px - (ax + t * ex), dz = pz - (az + t * ez);
        if (dx * dx + dz * dz < clearanceSq) return false;
    }
    return inside;
}

const std::vector<Color>& Rainbow() {
    static const std::vector<Color> colors = {{255, 94, 120, 255}, {255, 150, 70, 255}, {255, 214, 72, 255}, {110, 214, 110, 255},
                                              {70, 190, 235, 255}, {96, 124, 240, 255}, {180, 110, 235, 255}};
    return colors;
}

// Reads [r, g, b] or [r, g, b, a] with channels in 0..255. Channels are written as they are read,
// so after a false return the colour may be partly overwritten and must be dropped.
bool ReadColor(const nlohmann::json& json, Color& color) {
    if (!json.is_array() || (json.size() != 3 && json.size() != 4)) return false;
    float* channels[4] = {&color.r, &color.g, &color.b, &color.a};
    for (size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return false;
        const float value = json[i].get<float>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(value >= 0.0f && value <= 255.0f)) return false;
        *channels[i] = value;
    }
    if (json.size() == 3) color.a = 255.0f;
    return true;
}

// A missing key counts as success and leaves the default in value. False means the key is there
// but is not a finite number.
bool ReadFloat(const nlohmann::json& json, const char* key, float& value) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number()) return false;
    value = it->get<float>();
    return std::isfinite(value);
}

}  // namespace

std::string BoardTemplate::ResourceName(LevelSystem::FidgetTypeEnum type) { return "boards/" + LevelSystem::LevelsConfig::FidgetTypeName(type); }

std::optional<BoardTemplate> BoardTemplate::FromJson(LevelSystem::FidgetTypeEnum type, const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the description is not an object";
        return std::nullopt;
    }
    BoardTemplate board;
    board.fidgetType = type;
    // The title is optional, and one that is not a string is ignored rather than refusing the
    // board.
    if (auto it = json.find("title"); it != json.end() && it->is_string()) board.title = it->get<std::string>();

    auto outline = json.find("outline");
    if (outline == json.end()) {
        error = "no \"outline\"";
        return std::nullopt;
    }
    auto points = BoardTemplateOutline::FromJson(*outline, error);
    if (!points) return std::nullopt;
    board.outline = std::move(*points);

    // Missing keys keep the template's defaults, which pass through the same range checks. A bevel
    // of exactly half the thickness is refused, since bevels from both faces would then meet.
    if (!ReadFloat(json, "thickness", board.thickness) || !ReadFloat(json, "bevel", board.bevel) ||
        board.thickness < MinThickness || board.thickness > MaxThickness || board.bevel < 0.0f || board.bevel * 2.0f >= board.thickness) {
        error = "\"thickness\" must be " + std::to_string(MinThickness) + " to " + std::to_string(MaxThickness) +
                " and \"bevel\" 0 or more and under half the thickness";
        return std::nullopt;
    }
    // FaceLayout lays out as a grid whatever is neither "rings" nor "hex", so a new name accepted
    // here needs its own branch there.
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
        // The description's y runs opposite to the layout's z: [0, 1] becomes (0, -1), which lies
        // nearer the first rows.
        board.center = {(*it)[0].get<float>(), -(*it)[1].get<float>()};
    }
    board.bodyColor = ColorData{{235, 240, 250, 255}, {255, 255, 255, 255}, {170, 175, 210, 255}};
    if (auto it = json.find("bodyColor"); it != json.end()) {
        // When given, the body colour must be complete. A missing part is read as null, which
        // ReadColor refuses, so defaults and given colours do not mix.
        if (!it->is_object() || !ReadColor(it->value("_mainColor", nlohmann::json()), board.bodyColor._mainColor) ||
            !ReadColor(it->value("_highLightColor", nlohmann::json()), board.bodyColor._highLightColor) ||
            !ReadColor(it->value("_shadowColor", nlohmann::json()), board.bodyColor._shadowColor)) {
            error = "\"bodyColor\" needs \"_mainColor\", \"_highLightColor\" and \"_shadowColor\" as [r, g, b(, a)] in 0..255";
            return std::nullopt;
        }
    }
    board.rowColors = Rainbow();
    if (auto it = json.find("rowColors"); it != json.end()) {
        if (!it->is_array() || it->empty()) {
            error = "\"rowColors\" is not a list of colours";
            return std::nullopt;
        }
        // A given list replaces the default colours as a whole, however short it is.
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
        // The order of these tests matters: contains needs an object, and indexing a const JSON
        // object by a missing key is undefined behaviour.
        const auto difficulty = entry.is_object() && entry.contains("difficulty") && entry["difficulty"].is_string()
                                    ? LevelSystem::LevelsConfig::ParseTypeDifficulty(entry["difficulty"].get<std::string>())
                                    : std::nullopt;
        if (!difficulty) {
            error = "a variant has no \"difficulty\" of Simple, Middle or Hard";
            return std::nullopt;
        }
        variant.difficulty = *difficulty;
        // FindVariant returns the first match, so a second variant of the same difficulty could
        // not be reached through it.
        if (board.FindVariant(variant.difficulty)) {
            error = "two variants of difficulty " + entry["difficulty"].get<std::string>();
            return std::nullopt;
        }
        // Spacing is measured between centres: with a radius of 0.2 it must be over 0.4.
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
        // Zero is accepted. The count is stored with the variant; FaceLayout does not look at it
        // and returns every spot it finds.
        if (auto count = entry.find("bubbleCount"); count != entry.end()) {
            if (!count->is_number_integer() || count->get<int>() < 0) {
                error = "\"bubbleCount\" is not a whole number";
                return std::nullopt;
            }
            variant.bubbleCount = count->get<int>();
        }
        board.variants.push_back(variant);
        // Runs the whole layout just to learn whether it is empty. It reads the outline, bevel,
        // pattern and centre, so those must be final by now.
        if (board.FaceLayout(variant).empty()) {
            error = "the " + entry["difficulty"].get<std::string>() + " variant fits no bubble inside the outline";
            return std::nullopt;
        }
    }
    if (auto it = json.find("default"); it != json.end()) {
        const auto difficulty = it->is_string() ? LevelSystem::LevelsConfig::ParseTypeDifficulty(it->get<std::string>()) : std::nullopt;
        const BoardVariantLayout* found = difficulty ? board.FindVariant(*difficulty) : nullptr;
        if (!found) {
            error = "\"default\" names no variant of the board";
            return std::nullopt;
        }
        // The pointer leads into variants, which no longer grows here, so its distance from the
        // start is the index: the third variant gives 2.
        board.defaultVariant = static_cast<size_t>(found - board.variants.data());
    }
    return board;
}

// Every failure gives nullopt. The caller gets no reason, since bad JSON and a refused description
// are explained in the log.
std::optional<BoardTemplate> BoardTemplate::Load(const Engine::Resources& resources, LevelSystem::FidgetTypeEnum type) {
    const std::string name = ResourceName(type);
    const auto text = resources.LoadText(name);
    if (!text) return std::nullopt;  // LoadText has said why
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // tested next.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Engine::Log::Error("Board description \"" + name + "\" is not valid JSON; the board type has no template");
        return std::nullopt;
    }
    std::string error;
    auto board = FromJson(type, json, error);
    if (!board) Engine::Log::Error("Board description \"" + name + "\": " + error + "; the board type has no template");
    return board;
}

// Null when the board has no such variant. The pointer leads into variants and stays good until
// that list changes.
const BoardVariantLayout* BoardTemplate::FindVariant(LevelSystem::TypeDifficultyEnum difficulty) const {
    for (const BoardVariantLayout& variant : variants)
        if (variant.difficulty == difficulty) return &variant;
    return nullptr;
}

// Spots come out row by row from low z to high, or ring by ring from the centre. Grid and hex rows
// are numbered without gaps, while a ring keeps its number even if an inner one took no bubble.
std::vector<BoardBubbleSpot> BoardTemplate::FaceLayout(const BoardVariantLayout& variant) const {
    std::vector<BoardBubbleSpot> spots;
    // A centre stays this far from the outline, so the whole bubble lies on the flat face, inside
    // the bevel and the margin.
    const float clearance = variant.bubbleRadius + bevel + EdgeMargin;
    auto fits = [&](Vector2 p) { return FitsInside(outline, p.x, p.y, clearance * clearance); };
    Vector2 min, max;
    BoardTemplateOutline::Bounds(outline, min, max);
    const float s = variant.spacing;
    // Where bubble centres may go, to size the pattern to the shape: the first and last rows
    // that take a bubble, and the farthest a centre may lie from the pattern's centre.
    constexpr float coarseStep = 0.1f, fineStep = 0.02f;
    auto rowHasRoom = [&](float z) {
        for (float x = min.x; x <= max.x; x += coarseStep)
            if (fits({x, z})) return true;
        return false;
    };
    // If no row has room, lowZ climbs past max.y and the second loop does not start. That leaves
    // lowZ above highZ, which the empty return below relies on.
    float lowZ = min.y, highZ = max.y;
    while (lowZ <= max.y && !rowHasRoom(lowZ)) lowZ += fineStep;
    while (highZ >= lowZ && !rowHasRoom(highZ)) highZ -= fineStep;
    float reach = 0.0f;
    if (pattern == "rings") {
        // Distance from the centre to the farthest corner of the bounds. No point of the outline
        // lies beyond it, so the search can start there and walk inwards.
        const float farthest = glm::length(glm::max(glm::abs(min - center), glm::abs(max - center)));
        // Looks along 72 directions, 5 degrees apart. Each walk stops at the reach found so far,
        // so a direction can raise the reach but not lower it.
        for (int direction = 0; direction < 72; ++direction) {
            const Vector2 along{std::cos(direction * Pi / 36.0f), std::sin(direction * Pi / 36.0f)};
            for (float radius = farthest; radius > reach; radius -= fineStep)
                if (fits(center + radius * along)) {
                    reach = radius;
                    break;
                }
        }
    }
    if (lowZ > highZ) return spots;
    // Keeps every bubble a full spacing from the ones already placed (two runs of a row that
    // almost meet across a notch could otherwise crowd each other).
    auto place = [&](Vector2 p, int row) {
        // The patterns below merely propose points; this is where a point outside the usable area
        // is dropped.
        if (!fits(p)) return;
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
                // Starts at the low-z side and goes round evenly, so a ring is mirrored left to
                // right about the centre.
                const float angle = -0.5f * Pi + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(count);
                place(center + radius * Vector2{std::cos(angle), std::sin(angle)}, ring);
            }
        }
        return spots;
    }

    if (pattern == "hex") {
        // The factor is half the square root of 3. With every other row shifted by half a spacing,
        // neighbours in adjacent rows are then also one spacing apart.
        const float rowStep = s * 0.8660254f;
        const int rowsAbove = static_cast<int>(std::ceil((center.y - min.y) / rowStep));
        const int rowsBelow = static_cast<int>(std::ceil((max.y - center.y) / rowStep));
        // The extra column on each side covers the half-spacing shift of the odd rows. Points
        // beyond the outline are dropped by place.
        const int columnsLeft = static_cast<int>(std::ceil((center.x - min.x) / s)) + 1;
        const int columnsRight = static_cast<int>(std::ceil((max.x - center.x) / s)) + 1;
        int row = 0;
        for (int r = -rowsAbove; r <= rowsBelow; ++r) {
            const float z = center.y + static_cast<float>(r) * rowStep;
            // Compared with 0 rather than 1 because r % 2 is -1 for odd rows before the centre.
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
        // Goes one step past max.x, where ok is forced to false, so a run reaching the right edge
        // is still closed and filled.
        for (float x = min.x; x <= max.x + fineStep; x += fineStep) {
            const bool ok = x <= max.x && fits({x, z});
            if (ok && !inRun) {
                runStart = x;
                inRun = true;
            } else if (!ok && inRun) {
                inRun = false;
                const float runEnd = x - fineStep;
                // A run 1.1 wide at spacing 0.5 takes 3 bubbles with 0.05 left on each side. A run
                // of a single sample takes one.
                const int count = static_cast<int>(std::floor((runEnd - runStart) / s)) + 1;
                const float first = 0.5f * (runStart + runEnd) - 0.5f * static_cast<float>(count - 1) * s;
                for (int i = 0; i < count; ++i) place({first + static_cast<float>(i) * s, z}, row);
            }
        }
        // A row that took no bubble uses up no number, so row numbers stay consecutive.
        if (spots.size() > before) ++row;
    }
    return spots;
}

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
