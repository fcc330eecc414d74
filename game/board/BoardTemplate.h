#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/board/ColorData.h"
#include "game/board/FidgetTypeEnum.h"
#include "game/board/TypeDifficultyEnum.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// One difficulty of a board: how densely its faces are filled.
struct BoardVariantLayout {
    LevelSystem::TypeDifficultyEnum difficulty = LevelSystem::TypeDifficultyEnum::Simple;
    float spacing = 1.0f;       // centre to centre of neighbouring bubbles
    float bubbleRadius = 0.4f;  // footprint of one bubble, less than half the spacing
    int bubbleCount = 0;        // the bubbles of both faces this layout is authored to give
};

// A bubble of one face, in the board's local XZ plane.
struct BoardBubbleSpot {
    Engine::Vector2 position{0.0f};
    int row = 0;  // rows run across the screen, counted from the top; each row has its colour
};

// The description of one board type, read from "boards/Fidget<N>" (content/boards/Fidget<N>.json):
// {
//   "title": "Round",
//   "outline": { see BoardTemplateOutline },
//   "thickness": 0.6, "bevel": 0.18,                // body, world units
//   "pattern": "grid" | "hex" | "rings",            // how bubbles are laid out
//   "center": [x, y],                               // where the pattern is centred (default 0, 0)
//   "bodyColor": { "_mainColor": [r, g, b, a], "_highLightColor": [...], "_shadowColor": [...] },
//   "rowColors": [[r, g, b], ...],                  // 0..255, cycled over the rows (default rainbow)
//   "variants": [ { "difficulty": "Simple", "spacing": 1.2, "bubbleRadius": 0.48, "bubbleCount": 40 }, ... ],
//   "default": "Middle"                             // the board type's own template (default: first)
// }
// Every bubble sits inside the body's flat cap (the outline inset by the bevel) and has its twin
// directly behind it on the bottom face, so a board holds twice as many bubbles as one face.
class BoardTemplate {
public:
    static constexpr float MinThickness = 0.3f;
    static constexpr float MaxThickness = 1.5f;  // twins must be within reach of the twin ray
    // Clearance between a bubble and the edge of the cap.
    static constexpr float EdgeMargin = 0.04f;
    // Limits no real board comes near (the largest reaches 4.6 units from its middle and holds 54
    // bubbles a face); a description past one is refused, so a modded or damaged file cannot
    // stall the scene load or fill a level with thousands of bubbles.
    static constexpr float MaxExtent = 10.0f;        // every outline point and the centre, each axis
    static constexpr size_t MaxBubblesPerFace = 200;
    static constexpr size_t MaxTitleBytes = 64;
    static constexpr size_t MaxRowColors = 64;

    LevelSystem::FidgetTypeEnum fidgetType = LevelSystem::FidgetTypeEnum::Fidget1;
    std::string title;
    std::vector<Engine::Vector2> outline;
    float thickness = 0.6f;
    float bevel = 0.18f;
    std::string pattern = "grid";
    Engine::Vector2 center{0.0f};  // in the board's plane
    LevelSystem::ColorData bodyColor;
    std::vector<Engine::Color> rowColors;  // 0..255
    std::vector<BoardVariantLayout> variants;
    size_t defaultVariant = 0;

    // nullopt and the reason in `error` for a description that breaks the rules above.
    static std::optional<BoardTemplate> FromJson(LevelSystem::FidgetTypeEnum type, const nlohmann::json& json, std::string& error);
    // The resource "boards/Fidget<N>"; nullopt with one log line when it is absent or broken.
    static std::optional<BoardTemplate> Load(const Engine::Resources& resources, LevelSystem::FidgetTypeEnum type);
    // The same, logging nothing: nullopt with the reason in `error`.
    static std::optional<BoardTemplate> Load(const Engine::Resources& resources, LevelSystem::FidgetTypeEnum type, std::string& error);
    static std::string ResourceName(LevelSystem::FidgetTypeEnum type);

    // The bubbles of one face, top row first, left to right. Stops a little past MaxBubblesPerFace.
    std::vector<BoardBubbleSpot> FaceLayout(const BoardVariantLayout& variant) const;
    const BoardVariantLayout* FindVariant(LevelSystem::TypeDifficultyEnum difficulty) const;
    // Height of the raised bubble above the face.
    static float DomeHeight(float bubbleRadius) { return bubbleRadius * 0.7f; }
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
