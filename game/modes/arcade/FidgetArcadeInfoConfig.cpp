/*
 * Turns the arcade board table, a JSON text resource, into the list of playable board prefabs.
 * Load reads the text, ParseLooks checks it and fills one ArcadeBoardLook per record, and Make
 * joins each look with the description of its shape and hands both to ArcadeBoardBuilder. Failures
 * are handled at two levels: a table that cannot be read or has one bad record is replaced as a
 * whole by the built-in looks, while a missing or bad shape description replaces just that board
 * with a plain round one.
 */
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/board/BoardTemplate.h"
#include "game/board/BoardTemplateOutline.h"
#include "game/modes/arcade/ArcadeBoardBuilder.h"

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

namespace {

using Json = nlohmann::json;
using DefaultMode::LevelSystem::FidgetTypeEnum;
using DefaultMode::LevelSystem::TypeDifficultyEnum;
using DefaultMode::ObjectSystem::BoardTemplate;

// A missing key is a success that leaves out as the caller set it, which is how defaults work
// here. A value that is present must be right in full: out is written only after all four numbers
// pass, so a failure never leaves a half-read colour.
bool ReadColor(const Json& object, const char* key, Engine::Color& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_array() || it->size() != 4) {
        error = std::string(key) + " must be a list of four numbers 0..255";
        return false;
    }
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        const Json& v = (*it)[i];
        // The finite test is needed beside the range test, because NaN compares false with both
        // limits and would slip through.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > 255) {
            error = std::string(key) + " must be a list of four numbers 0..255";
            return false;
        }
        // The table uses 0..255 and the renderer 0..1, so 51 becomes 0.2 and 255 becomes 1. Alpha
        // is scaled in the same way as the other three.
        c[i] = static_cast<float>(v.get<double>() / 255.0);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// The look itself is required, but either colour inside it may be left out and is then opaque
// white.
bool ReadLook(const Json& record, const char* key, LevelSystem::ColorData& out, std::string& error) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object()) {
        error = std::string(key) + " must be an object with _mainColor and _lightColor";
        return false;
    }
    Engine::Color main{1, 1, 1, 1}, light{1, 1, 1, 1};
    if (!ReadColor(*it, "_mainColor", main, error) || !ReadColor(*it, "_lightColor", light, error)) return false;
    out = LevelSystem::ColorData(main, light);
    return true;
}

// Compares the name with that of each enum value from 0 up to FidgetTypeCount, so it relies on the
// values being contiguous from zero. The match is exact, including case.
std::optional<FidgetTypeEnum> ParseShape(const std::string& name) {
    for (int32_t i = 0; i < DefaultMode::LevelSystem::FidgetTypeCount; ++i)
        if (DefaultMode::LevelSystem::FidgetTypeName(static_cast<FidgetTypeEnum>(i)) == name) return static_cast<FidgetTypeEnum>(i);
    return std::nullopt;
}

// The shape and the four looks are required; variant, bodyColor and markColor may be absent and
// then keep the defaults of ArcadeBoardLook. An optional key that is present with a bad value
// still rejects the record.
std::optional<ArcadeBoardLook> ReadBoard(const Json& record, std::string& error) {
    if (!record.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    ArcadeBoardLook look;
    auto shape = record.find("shape");
    // A shape that is missing, not a string or unknown ends in the same empty result, so one
    // message covers all three.
    std::optional<FidgetTypeEnum> type = shape != record.end() && shape->is_string() ? ParseShape(shape->get<std::string>()) : std::nullopt;
    if (!type) {
        error = "shape must be one of Fidget1..Fidget30";
        return std::nullopt;
    }
    look.shape = *type;
    if (auto variant = record.find("variant"); variant != record.end()) {
        auto parsed = variant->is_string() ? DefaultMode::LevelSystem::ParseTypeDifficulty(variant->get<std::string>()) : std::nullopt;
        if (!parsed) {
            error = "variant must be Simple, Middle or Hard";
            return std::nullopt;
        }
        look.variant = *parsed;
    }
    // The chain stops at the first reader that fails, so error describes the first bad field in
    // this order.
    if (!ReadColor(record, "bodyColor", look.bodyColor, error) || !ReadColor(record, "markColor", look.markColor, error) ||
        !ReadLook(record, "_colorData", look.colorData, error) || !ReadLook(record, "_colorBurstData", look.colorBurstData, error) ||
        !ReadLook(record, "_failColorData", look.failColorData, error) || !ReadLook(record, "_failColorBurstData", look.failColorBurstData, error))
        return std::nullopt;
    return look;
}

BoardTemplate PlainRound(FidgetTypeEnum type) {
    BoardTemplate board;
    board.fidgetType = type;
    board.title = "Round";
    board.outline = DefaultMode::ObjectSystem::BoardTemplateOutline::Circle(3.4f);
    board.pattern = "rings";
    board.variants = {{TypeDifficultyEnum::Middle, 1.1f, 0.45f, 0}};
    return board;
}

}  // namespace

// All or nothing: records are gathered in a local list and moved to out only when every one has
// passed, so on failure out is unchanged and error is set.
bool FidgetArcadeInfoConfig::ParseLooks(const std::string& text, std::vector<ArcadeBoardLook>& out, std::string& error) {
    std::string why;
    const Json json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        // Text that parses but has another top-level type, such as a list, leaves why empty and
        // gets the general message.
        error = why.empty() ? "not a JSON object" : why;
        return false;
    }
    auto records = json.find("_fidgetsData");
    if (records == json.end() || !records->is_array() || records->size() < MinBoards || records->size() > MaxBoards) {
        error = "_fidgetsData must be a list of " + std::to_string(MinBoards) + " to " + std::to_string(MaxBoards) + " boards";
        return false;
    }
    std::vector<ArcadeBoardLook> looks;
    for (size_t i = 0; i < records->size(); ++i) {
        std::optional<ArcadeBoardLook> look = ReadBoard((*records)[i], why);
        if (!look) {
            // The index counts from zero, so a fault in the second record is reported as "board
            // 1".
            error = "board " + std::to_string(i) + ": " + why;
            return false;
        }
        looks.push_back(*look);
    }
    out = std::move(looks);
    return true;
}

std::vector<ArcadeBoardLook> FidgetArcadeInfoConfig::DefaultLooks() {
    ArcadeBoardLook first;
    first.shape = FidgetTypeEnum::Fidget1;
    first.bodyColor = {0.22f, 0.2f, 0.38f, 1.0f};
    first.colorData = LevelSystem::ColorData({1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.85f, 1.0f});
    first.colorBurstData = LevelSystem::ColorData({0.8f, 0.6f, 0.1f, 1.0f}, {1.0f, 0.9f, 0.6f, 1.0f});
    first.failColorData = LevelSystem::ColorData({0.36f, 0.38f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.6f, 1.0f});
    first.failColorBurstData = LevelSystem::ColorData({0.28f, 0.3f, 0.4f, 1.0f}, {0.4f, 0.4f, 0.5f, 1.0f});
    // Starts as a copy, so the two boards differ only in shape and colorData; a change to the
    // other colours of the first also changes the second.
    ArcadeBoardLook second = first;
    second.shape = FidgetTypeEnum::Fidget2;
    second.colorData = LevelSystem::ColorData({0.3f, 0.95f, 1.0f, 1.0f}, {0.85f, 1.0f, 1.0f, 1.0f});
    return {first, second};
}

// Gives one board per look, in the same order. A description that fails to load costs only a
// warning and that board's own outline; its colours still come from the look.
FidgetArcadeInfoConfig FidgetArcadeInfoConfig::Make(const Engine::Resources& resources, const std::vector<ArcadeBoardLook>& looks) {
    std::vector<FidgetData> boards;
    for (const ArcadeBoardLook& look : looks) {
        std::string error;
        std::optional<BoardTemplate> board = BoardTemplate::Load(resources, look.shape, error);
        if (!board) {
            Engine::Log::Warning("Arcade board " + DefaultMode::LevelSystem::FidgetTypeName(look.shape) + ": its description " + error +
                                 "; it is played on a plain round board until it is mended");
            board = PlainRound(look.shape);
        }
        boards.emplace_back(ArcadeBoardBuilder::MakePrefab(*board, look));
    }
    return FidgetArcadeInfoConfig(std::move(boards));
}

FidgetArcadeInfoConfig FidgetArcadeInfoConfig::Load(const Engine::Resources& resources, const std::string& name) {
    std::vector<ArcadeBoardLook> looks;
    // This text is reported only when the resource is not found or not loaded; when parsing fails,
    // ParseLooks overwrites it with its own reason.
    std::string error = "it is missing";
    std::optional<std::string> text = resources.FindPath(name) ? resources.LoadText(name) : std::nullopt;
    if (!text || !ParseLooks(*text, looks, error)) {
        Engine::Log::Error("Arcade board table " + name + ": " + error + "; using the two built-in boards");
        looks = DefaultLooks();
    }
    return Make(resources, looks);
}

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
