#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class GameObject;
}

namespace Common::BaseLogic::UISystem {

// Grids of tiles copied from node descriptions of a screen's template (the Free selection, the
// shop's wallpapers): rows that hang one under the other from the top of their content, and
// tiles spread evenly along their row.
class TemplateGrid {
public:
    // A copy of `node` under `parent`, inactive, named after the node: no component of the copy
    // wakes before the whole copy exists (a tile finds its parts when it wakes), also when the
    // screen is on show. Null, with one log line naming `what`, for a malformed node.
    static Engine::GameObject* BuildPart(const nlohmann::json& node, Engine::GameObject& parent, const std::string& what);
    // Row `rowIndex` of its content: anchored to the top, `spacing` canvas units under the one before.
    static void PlaceRow(Engine::GameObject& row, int rowIndex, float spacing);
    // Tile `slot` of `perRow`, centred in its share of the row.
    static void PlaceTile(Engine::GameObject& tile, int slot, int perRow);
};

}  // namespace Common::BaseLogic::UISystem
