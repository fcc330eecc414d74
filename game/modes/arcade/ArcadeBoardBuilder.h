#pragma once
#include "engine/core/Prefab.h"
#include "game/board/BoardTemplate.h"
#include "game/modes/arcade/ArcadeBoardLook.h"

namespace Engine {
class GameObject;
}

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

// Turns one of our board shapes into an arcade board template. A copy is:
//   <root>  FidgetArcadeModel (its bubbles: the up face, top row first)
//     "Body"         MeshRenderer: the slab, its up face at y = +thickness / 2; a BoxCollider
//                    (Default layer) that keeps pointers off whatever lies behind the board
//     "Bubble<i>"    BubbleArcadeItem + SphereCollider on the layer "FidgetItem", looking along +Y
//       "BubbleOn"   MeshRenderer: the raised dome
//       "BubbleOff"  MeshRenderer: the pressed-in dome
//       "TargetMark" MeshRenderer: a flat ring around the dome, shown on a raised target
// Arcade boards have one face: nothing turns them over. Meshes are made once per template and
// shared by its copies; the bubbles' materials are made by each copy's FidgetArcadeModel::Init.
class ArcadeBoardBuilder {
public:
    static constexpr const char* BubbleLayerName = "FidgetItem";
    // The ring's outer radius and its height above the face, for a bubble of radius 1.
    static constexpr float MarkOuterRadius = 1.24f;
    static constexpr float MarkLift = 0.012f;

    static void Build(Engine::GameObject& root, const DefaultMode::ObjectSystem::BoardTemplate& board,
                      const DefaultMode::ObjectSystem::BoardVariantLayout& variant, const ArcadeBoardLook& look);
    // Throws std::logic_error when the board has no variant to build.
    static Engine::Prefab MakePrefab(const DefaultMode::ObjectSystem::BoardTemplate& board, const ArcadeBoardLook& look);
};

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
