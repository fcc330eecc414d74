#pragma once
#include <vector>

#include "engine/core/Prefab.h"
#include "game/board/BoardTemplate.h"
#include "game/board/ColorData.h"
#include "game/modes/classic/FidgetData.h"
#include "game/modes/classic/FidgetInformationsConfig.h"

namespace Engine {
class GameObject;
class Resources;
}  // namespace Engine

namespace Common::GameLogic::DefaultMode::ObjectSystem {

// Turns board descriptions into board templates. A board copy is:
//   <root>  FidgetModel (its _bubblesItem: the up face, then the bottom face in the same order)
//     "Body"        MeshRenderer: the slab, centred on y = 0, its up face at y = +thickness / 2;
//                   BoxCollider (Default layer) around it, which keeps pointers off the far face
//     "Bubble<i>"   BubbleItem + SphereCollider on the layer "FidgetItem"; up-face bubbles look
//                   along +Y, their twins on the bottom face along -Y, directly behind them
//       "BubbleOn"  MeshRenderer: the raised dome
//       "BubbleOff" MeshRenderer: the pressed-in dome
// Meshes are made once per template and shared by its copies; every copy gets its own materials
// (one pair per row), so recolouring a board leaves the others alone.
class BoardBuilder {
public:
    // Builds the board into `root` (normally through a Prefab).
    static void Build(Engine::GameObject& root, const BoardTemplate& board, const BoardVariantLayout& variant,
                      const LevelSystem::ColorData& bodyColor);
    static Engine::Prefab MakePrefab(const BoardTemplate& board, const BoardVariantLayout& variant);
    static Engine::Prefab MakePrefab(const BoardTemplate& board, const BoardVariantLayout& variant, const LevelSystem::ColorData& bodyColor);

    // The board type's own template (its default variant) and one template per variant.
    static FidgetData MakeFidgetData(const BoardTemplate& board);
    static FidgetInformationsConfig MakeConfig(const std::vector<BoardTemplate>& boards);
    // All 30 board types from "boards/Fidget1" .. "boards/Fidget30". A description that is absent
    // or broken is logged and replaced by a plain round board, so no level of that type is lost.
    static FidgetInformationsConfig LoadConfig(const Engine::Resources& resources);
    // Read once per content folder and again only when a description file changed (size or
    // change time), so a broken file is logged once, not on every scene load.
    static std::vector<BoardTemplate> LoadTemplates(const Engine::Resources& resources);
    // The plain round board used in place of a broken description.
    static BoardTemplate FallbackTemplate(LevelSystem::FidgetTypeEnum type);

private:
    static std::vector<BoardTemplate> ReadTemplates(const Engine::Resources& resources);
};

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
