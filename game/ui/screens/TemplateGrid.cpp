/*
 * Builds tiles and rows from JSON nodes and lays them out by anchors. BuildPart returns an
 * inactive object that its caller has to activate; PlaceRow and PlaceTile then only set the rect,
 * and both need an object that has a RectTransform.
 */
#include "game/ui/screens/TemplateGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"

namespace Common::BaseLogic::UISystem {

Engine::GameObject* TemplateGrid::BuildPart(const nlohmann::json& node, Engine::GameObject& parent, const std::string& what) {
    if (!node.is_object()) return nullptr;
    Engine::GameObject* part = parent.CreateUiChild(what);
    part->SetActive(false);
    if (!ScreenTemplateBuilder::BuildInto(node, *part, what)) {
        // A failed build may have left some children, so the whole part goes.
        part->GetWorld().Destroy(part);
        return nullptr;
    }
    part->SetName(node["name"].get<std::string>());  // checked by BuildInto
    return part;
}

void TemplateGrid::PlaceRow(Engine::GameObject& row, int rowIndex, float spacing) {
    Engine::RectTransform& rect = *row.GetRectTransform();
    rect.SetAnchors({rect.AnchorMin().x, 0.0f}, {rect.AnchorMax().x, 0.0f});
    // With the pivot on the top edge, the position below measures to the row's top: row 2 with
    // height 100 and spacing 10 lands at 220.
    rect.SetPivot({rect.Pivot().x, 0.0f});
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, static_cast<float>(rowIndex) * (rect.SizeDelta().y + spacing)});
}

void TemplateGrid::PlaceTile(Engine::GameObject& tile, int slot, int perRow) {
    Engine::RectTransform& rect = *tile.GetRectTransform();
    // Centre of the slot's equal share: slot 1 of 4 gives 1.5 / 4 = 0.375 of the row's width.
    const float x = (static_cast<float>(slot) + 0.5f) / static_cast<float>(perRow);
    rect.SetAnchors({x, 0.5f}, {x, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace Common::BaseLogic::UISystem
