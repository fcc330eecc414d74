/*
 * Assembles an arcade board under a root object: the body slab with its collider, a bubble for
 * each spot of the face layout, and last the model that receives the finished bubbles, their looks
 * and the main material. Build and MakePrefab share this assembly and differ in how long their
 * meshes are kept. Build makes a set for one call, while a prefab holds a cache that its first
 * copy fills and later copies reuse.
 */
#include "game/modes/arcade/ArcadeBoardBuilder.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BoardTemplateOutline.h"
#include "game/modes/arcade/ArcadeSounds.h"
#include "game/modes/arcade/BubbleArcadeItem.h"
#include "game/modes/arcade/FidgetArcadeModel.h"

namespace Common::GameLogic::ArcadeMode::ObjectSystem {

namespace {

using DefaultMode::ObjectSystem::BoardBubbleSpot;
using DefaultMode::ObjectSystem::BoardTemplate;
using DefaultMode::ObjectSystem::BoardVariantLayout;
using Engine::Color;
using Engine::Vector3;

// Segments of the bubble meshes: round to the eye at a phone's size of a bubble, few enough
// triangles that a board of thirty bubbles costs little more than an empty frame.
constexpr int DomeSegments = 24, DomeRings = 8;

// The meshes of one board in one variant. A set body marks the whole set as made.
struct ArcadeMeshes {
    std::shared_ptr<Engine::Mesh> body, raised, pressed, mark;
};

// Fills the cache on first use and afterwards ignores board and variant, so a cache must never be
// passed on to a different board or density.
const ArcadeMeshes& MeshesFor(ArcadeMeshes& cache, const BoardTemplate& board, const BoardVariantLayout& variant) {
    if (!cache.body) {
        const float radius = variant.bubbleRadius;
        const float height = BoardTemplate::DomeHeight(radius);
        cache.body = Engine::MeshBuilder::Share(Engine::MeshBuilder::Slab(board.outline, board.thickness, board.bevel, 6));
        cache.raised = Engine::MeshBuilder::Share(Engine::MeshBuilder::Dome(radius, height, DomeSegments, DomeRings));
        cache.pressed = Engine::MeshBuilder::Share(Engine::MeshBuilder::PressedDome(radius, height, 0.6f, DomeSegments, DomeRings));
        // A thin full disc, not a hollow ring: the dome covers its middle and leaves a border of
        // 0.24 radius visible. A bubble of radius 0.5 gets a mark of radius 0.62.
        cache.mark = Engine::MeshBuilder::Share(Engine::MeshBuilder::Cylinder(radius * ArcadeBoardBuilder::MarkOuterRadius, 0.01f, 40));
    }
    return cache;
}

std::shared_ptr<Engine::Material> BodyMaterial(Color color) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::ToonLit(), "ArcadeBody");
    material->SetColor("_Color", color);
    material->SetColor("_HColor", Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The shade is the body colour moved 40% towards a dark violet: (0.2, 0.2, 0.3) becomes (0.16,
    // 0.14, 0.26).
    material->SetColor("_SColor", Color::Lerp(color, Color{0.1f, 0.05f, 0.2f, 1.0f}, 0.4f));
    material->SetFloat("_Gloss", 0.3f);
    return material;
}

// Builds one copy. The meshes are shared with other copies, but the materials are created here, so
// recolouring one board leaves the others alone.
void BuildInto(Engine::GameObject& root, const BoardTemplate& board, const BoardVariantLayout& variant, const ArcadeBoardLook& look,
               const ArcadeMeshes& meshes) {
    const int layer = Engine::Layers::NameToLayer(ArcadeBoardBuilder::BubbleLayerName);
    Engine::GameObject* body = root.CreateChild("Body");
    auto& bodyRenderer = body->AddComponent<Engine::MeshRenderer>();
    bodyRenderer.SetMesh(meshes.body);
    bodyRenderer.SetSharedMaterial(BodyMaterial(look.bodyColor));
    Engine::Vector2 min, max;
    DefaultMode::ObjectSystem::BoardTemplateOutline::Bounds(board.outline, min, max);
    // The outline is flat, and its y becomes the board's z. An outline from x = -1 to 3 gives a
    // box centred at x = 1 and 4 wide.
    body->AddComponent<Engine::BoxCollider>(Vector3{0.5f * (min.x + max.x), 0.0f, 0.5f * (min.y + max.y)},
                                            Vector3{max.x - min.x, board.thickness, max.y - min.y});

    // The main material the board's four working materials are copied from, and the ring's.
    auto mainMaterial = std::make_shared<Engine::Material>(Engine::Shader::TargetDecoy(), "ArcadeBubble");
    auto markMaterial = std::make_shared<Engine::Material>(Engine::Shader::Unlit(), "TargetMark");
    markMaterial->SetColor("_Color", look.markColor);

    const std::vector<BoardBubbleSpot> face = board.FaceLayout(variant);
    const float halfThickness = 0.5f * board.thickness;
    const float height = BoardTemplate::DomeHeight(variant.bubbleRadius);
    std::vector<BubbleArcadeItem*> bubbles;
    bubbles.reserve(face.size());
    for (const BoardBubbleSpot& spot : face) {
        // The list's size before the push is the bubble's index, so the names start at "Bubble0"
        // and match the order the model receives.
        Engine::GameObject* object = root.CreateChild("Bubble" + std::to_string(bubbles.size()));
        object->SetLayer(layer);
        object->GetTransform().SetLocalPosition({spot.position.x, halfThickness, spot.position.y});
        // The sphere's centre sits half a dome above the face, so it sticks out of the body's box
        // and a ray coming down on the bubble's middle meets it first.
        object->AddComponent<Engine::SphereCollider>(Vector3{0.0f, 0.5f * height, 0.0f}, variant.bubbleRadius);

        Engine::GameObject* on = object->CreateChild("BubbleOn");
        Engine::GameObject* off = object->CreateChild("BubbleOff");
        Engine::GameObject* mark = object->CreateChild("TargetMark");
        for (Engine::GameObject* part : {on, off, mark}) part->SetLayer(layer);
        auto& onRenderer = on->AddComponent<Engine::MeshRenderer>();
        onRenderer.SetMesh(meshes.raised);
        // Both shapes start on the main material; BubbleArcadeItem::Init replaces it through the
        // renderers handed over below.
        onRenderer.SetSharedMaterial(mainMaterial);
        auto& offRenderer = off->AddComponent<Engine::MeshRenderer>();
        offRenderer.SetMesh(meshes.pressed);
        offRenderer.SetSharedMaterial(mainMaterial);
        // A new bubble starts raised, with its pressed shape hidden.
        off->SetActive(false);
        // Lifted off the face, since surfaces in the same plane flicker against each other.
        mark->GetTransform().SetLocalPosition({0.0f, ArcadeBoardBuilder::MarkLift, 0.0f});
        auto& markRenderer = mark->AddComponent<Engine::MeshRenderer>();
        markRenderer.SetMesh(meshes.mark);
        markRenderer.SetSharedMaterial(markMaterial);
        // Hidden until Init gives the bubble its role; decoys never wear it.
        mark->SetActive(false);

        auto& bubble = object->AddComponent<BubbleArcadeItem>();
        // The pressed shape goes first here and in SetRenderers. Both parameters have the same
        // type, so a swap would compile and show the shapes the wrong way round.
        bubble.SetShapes(off->GetTransform(), on->GetTransform());
        bubble.SetRenderers(&offRenderer, &onRenderer);
        bubble.SetTargetMark(mark);
        bubble.SetClickSounds(ArcadeSounds::TargetPops(), ArcadeSounds::Wrong);
        bubbles.push_back(&bubble);
    }
    auto& model = root.AddComponent<FidgetArcadeModel>();
    model.SetBubbles(std::move(bubbles));
    model.SetColors(look.colorData, look.colorBurstData, look.failColorData, look.failColorBurstData);
    model.SetMainMaterial(std::move(mainMaterial));
    model.SetButtonClickAudioClip(ArcadeSounds::Click);
}

}  // namespace

// Starts from an empty cache on each call, so boards built this way share no meshes with each
// other.
void ArcadeBoardBuilder::Build(Engine::GameObject& root, const BoardTemplate& board, const BoardVariantLayout& variant, const ArcadeBoardLook& look) {
    ArcadeMeshes meshes;
    BuildInto(root, board, variant, look, MeshesFor(meshes, board, variant));
}

Engine::Prefab ArcadeBoardBuilder::MakePrefab(const BoardTemplate& board, const ArcadeBoardLook& look) {
    const BoardVariantLayout* variant = board.FindVariant(look.variant);
    // The look's variant is preferred, then the board's default, then the first: with three
    // variants and a default index of 5, variant 0 is used.
    if (!variant && !board.variants.empty()) variant = &board.variants[board.defaultVariant < board.variants.size() ? board.defaultVariant : 0];
    if (!variant) throw std::logic_error("ArcadeBoardBuilder::MakePrefab: the board description has no variant; read it with BoardTemplate::FromJson");
    // The prefab's function runs later, when the caller's board may be gone, so it works on its
    // own copy.
    auto shared = std::make_shared<const BoardTemplate>(board);
    // Held by pointer so that copies of the function fill and read one cache.
    auto meshes = std::make_shared<ArcadeMeshes>();
    // Copied by value, because variant points into the caller's board.
    const BoardVariantLayout layout = *variant;
    return Engine::Prefab("Arcade" + DefaultMode::LevelSystem::FidgetTypeName(board.fidgetType),
                          [shared, layout, look, meshes](Engine::GameObject& root) { BuildInto(root, *shared, layout, look, MeshesFor(*meshes, *shared, layout)); });
}

}  // namespace Common::GameLogic::ArcadeMode::ObjectSystem
