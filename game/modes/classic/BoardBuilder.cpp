/*
 * Builds two-sided bubble boards from board descriptions and wraps them in prefabs, one for each
 * difficulty variant. Descriptions come from LoadTemplates, which keeps parsed ones per content
 * folder, and pass through MakeConfig and MakeFidgetData to MakePrefab. The function stored in a
 * prefab calls BuildInto for every copy, which assembles the body, the bubbles of both faces and
 * the FidgetModel that ties them together. Geometry is made only when a first copy is built, so
 * preparing the whole configuration creates no meshes.
 */
#include "game/modes/classic/BoardBuilder.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshDetailLevels.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/BoardTemplateOutline.h"
#include "game/modes/classic/BubbleItem.h"
#include "game/modes/classic/BubblePopSounds.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelsConfig.h"

namespace Common::GameLogic::DefaultMode::ObjectSystem {

namespace {

using Engine::Color;
using Engine::Vector3;
using LevelSystem::ColorData;

// Board descriptions give channels from 0 to 255 and materials take 0 to 1: 51 becomes 0.2. Alpha
// is scaled in the same way.
Color Unit(Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
// Blends the colour channels but keeps the alpha of the first colour, so tinting toward white or
// black leaves a bubble's transparency as it was.
Color Mix(Color a, Color b, float t) {
    Color mixed = Color::Lerp(a, b, t);
    mixed.a = a.a;
    return mixed;
}

std::shared_ptr<Engine::Material> Toon(const std::string& name, Color main, Color highlight, Color shadow) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::ToonLit(), name);
    material->SetColor("_Color", main);
    material->SetColor("_HColor", highlight);
    material->SetColor("_SColor", shadow);
    return material;
}

// The meshes of one template, made on its first copy and shared by the later ones.
struct BoardMeshes {
    // The body pointer also tells whether the set has been made: MeshesFor tests it and nothing
    // else.
    std::shared_ptr<Engine::Mesh> body, raised, pressed;
    std::shared_ptr<const Engine::MeshDetailLevels> raisedLevels, pressedLevels;
};

// A bubble's outline stays within about half a pixel of a circle down to these sizes (diameter
// in pixels) with this many segments around; the rings only carry the shading, which is lit per
// pixel, so they can go coarser sooner.
struct BubbleDetail {
    float belowPixels;
    int radialSegments, rings;
};
// Sorted from the smallest size up. By these figures a bubble 40 pixels across is below 48 but not
// below 24, which makes 18 segments and 5 rings its mesh; from 88 pixels up no entry applies and
// the full mesh remains.
constexpr BubbleDetail BubbleDetails[] = {{24.0f, 12, 4}, {48.0f, 18, 5}, {88.0f, 24, 6}};
constexpr int FullRadialSegments = 28, FullRings = 10;

// Calls the given maker once for each entry of BubbleDetails. The caller passes the same maker
// that produced the full mesh, so radius and height agree at every level and only the segment and
// ring counts differ.
template <class Make>
std::shared_ptr<const Engine::MeshDetailLevels> DetailLevels(const Engine::Mesh& full, Make make) {
    std::vector<Engine::MeshDetailLevels::Level> levels;
    for (const BubbleDetail& detail : BubbleDetails) levels.push_back({Engine::MeshBuilder::Share(make(detail.radialSegments, detail.rings)), detail.belowPixels});
    return std::make_shared<const Engine::MeshDetailLevels>(full, std::move(levels));
}

// Fills the cache on the first call and returns it unchanged afterwards. A cache must therefore
// stay with one board and one variant: a later call with another bubble radius would still get the
// first radius's domes.
const BoardMeshes& MeshesFor(std::shared_ptr<BoardMeshes>& cache, const BoardTemplate& board, const BoardVariantLayout& variant) {
    if (!cache->body) {
        cache->body = Engine::MeshBuilder::Share(Engine::MeshBuilder::Slab(board.outline, board.thickness, board.bevel, 6));
        const float height = BoardTemplate::DomeHeight(variant.bubbleRadius);
        const float radius = variant.bubbleRadius;
        auto raised = [radius, height](int segments, int rings) { return Engine::MeshBuilder::Dome(radius, height, segments, rings); };
        // As tall as the raised dome: the press starts from the same height and flattens from there.
        auto pressed = [radius, height](int segments, int rings) { return Engine::MeshBuilder::PressedDome(radius, height, 0.6f, segments, rings); };
        cache->raised = Engine::MeshBuilder::Share(raised(FullRadialSegments, FullRings));
        cache->pressed = Engine::MeshBuilder::Share(pressed(FullRadialSegments, FullRings));
        cache->raisedLevels = DetailLevels(*cache->raised, raised);
        cache->pressedLevels = DetailLevels(*cache->pressed, pressed);
    }
    return *cache;
}

// Adds everything under a root that the caller supplies. The order in which bubbles are made is
// part of the result, because it sets each bubble's index, its object name and its place in the
// model's list.
void BuildInto(Engine::GameObject& root, const BoardTemplate& board, const BoardVariantLayout& variant, const ColorData& bodyColor,
               const BoardMeshes& meshes) {
    const int layer = Engine::Layers::NameToLayer(FidgetModel::BubbleLayerName);
    Engine::GameObject* body = root.CreateChild("Body");
    auto& bodyRenderer = body->AddComponent<Engine::MeshRenderer>();
    bodyRenderer.SetMesh(meshes.body);
    auto bodyMaterial = Toon("Body", Unit(bodyColor._mainColor), Unit(bodyColor._highLightColor), Unit(bodyColor._shadowColor));
    bodyMaterial->SetFloat("_SoftEdge", 1.0f);
    bodyRenderer.SetSharedMaterial(std::move(bodyMaterial));
    // The body stops pointer rays, so a finger between two bubbles never presses the bubbles of
    // the face turned away. It stays off the "FidgetItem" layer: the twin ray passes through it.
    Engine::Vector2 min, max;
    // The outline is flat, and its second coordinate runs along the board's Z axis. The collider
    // is the rectangle around it: an outline from -3.4 to 3.4 both ways gives a centre at 0 and a
    // box 6.8 wide and deep, as high as the slab is thick.
    BoardTemplateOutline::Bounds(board.outline, min, max);
    body->AddComponent<Engine::BoxCollider>(Vector3{0.5f * (min.x + max.x), 0.0f, 0.5f * (min.y + max.y)},
                                            Vector3{max.x - min.x, board.thickness, max.y - min.y});

    struct RowMaterials {
        std::shared_ptr<Engine::Material> raised, pressed;
    };
    // One pair of materials for each row colour, used by that row's bubbles on both faces of this
    // copy.
    std::vector<RowMaterials> rows;
    for (const Color& authored : board.rowColors) {
        const Color main = Unit(authored);
        const Color white{1.0f, 1.0f, 1.0f, 1.0f};
        // The shadow moves 35 percent of the way to a dark purple, not to black: a red channel of
        // 1.0 becomes 1.0 - 0.75 * 0.35 = 0.7375.
        const Color shadow = Mix(main, Color{0.25f, 0.1f, 0.35f, 1.0f}, 0.35f);
        // A pressed bubble has to look duller than a raised one of the same row. Its main colour
        // is pulled 30 percent toward the shadow, its highlight gets less white (0.45 against
        // 0.65) and its shadow is darkened further.
        auto pressed = Toon("BubbleOff", Mix(main, shadow, 0.3f), Mix(main, white, 0.45f), Mix(shadow, Color{0, 0, 0, 1}, 0.2f));
        pressed->SetFloat("_Dimple", 1.0f);
        pressed->SetFloat("_Gloss", 0.3f);  // a dent's gentle slopes would show every facet in a sharp highlight
        auto raised = Toon("BubbleOn", main, Mix(main, white, 0.65f), shadow);
        raised->SetFloat("_SoftEdge", 1.0f);
        rows.push_back({std::move(raised), std::move(pressed)});
    }

    // Laid out once and used for both faces, which is what puts each twin at the same spot as its
    // partner.
    const std::vector<BoardBubbleSpot> face = board.FaceLayout(variant);
    const float halfThickness = 0.5f * board.thickness;
    const float height = BoardTemplate::DomeHeight(variant.bubbleRadius);
    const auto sounds = BubblePopSounds::Clips();
    std::vector<BubbleItem*> bubbles;
    // Twice the layout, one bubble for each spot on each face.
    bubbles.reserve(face.size() * 2);
    for (int side = 0; side < 2; ++side) {
        const bool up = side == 0;
        for (const BoardBubbleSpot& spot : face) {
            // The index runs on across the faces, so a twin is found by adding the number of
            // spots: with 20 spots, bubble 3 on the up face has bubble 23 behind it.
            const int index = static_cast<int>(bubbles.size());
            Engine::GameObject* object = root.CreateChild("Bubble" + std::to_string(index));
            object->SetLayer(layer);
            Engine::Transform& transform = object->GetTransform();
            // The slab is centred on y = 0, so its faces lie half a thickness above and below. The
            // second layout coordinate becomes Z.
            transform.SetLocalPosition({spot.position.x, up ? halfThickness : -halfThickness, spot.position.y});
            // Half a turn about the board's X axis: the twin looks out of the bottom face and
            // stays directly behind its up-face bubble.
            if (!up) transform.SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
            // The centre is raised by half the dome's height in the bubble's own space. For a
            // twin, the half turn makes that same offset point out of the bottom face, so both
            // faces share one formula.
            auto& collider = object->AddComponent<Engine::SphereCollider>(Vector3{0.0f, 0.5f * height, 0.0f}, variant.bubbleRadius);

            // Rows beyond the last colour start again from the first: with 5 colours, row 7 takes
            // colour 2. The description must have at least one row colour for this to work.
            const RowMaterials& materials = rows[static_cast<size_t>(spot.row) % rows.size()];
            Engine::GameObject* on = object->CreateChild("BubbleOn");
            Engine::GameObject* off = object->CreateChild("BubbleOff");
            on->SetLayer(layer);
            off->SetLayer(layer);
            auto& onRenderer = on->AddComponent<Engine::MeshRenderer>();
            onRenderer.SetMesh(meshes.raised);
            onRenderer.SetDetailLevels(meshes.raisedLevels);
            onRenderer.SetSharedMaterial(materials.raised);
            auto& offRenderer = off->AddComponent<Engine::MeshRenderer>();
            offRenderer.SetMesh(meshes.pressed);
            offRenderer.SetDetailLevels(meshes.pressedLevels);
            offRenderer.SetSharedMaterial(materials.pressed);
            // Every bubble starts raised, with only its raised shape showing.
            off->SetActive(false);

            auto& bubble = object->AddComponent<BubbleItem>();
            bubble.SetIndex(index);
            // The pressed shape comes first and the raised one second, here and in SetRenderers.
            // Both arguments have the same type, so the compiler would not notice a swap.
            bubble.SetShapes(off->GetTransform(), on->GetTransform());
            bubble.SetRenderers(&offRenderer, &onRenderer);
            bubble.SetCollider(&collider);
            bubble.SetClickSounds(sounds);
            bubbles.push_back(&bubble);
        }
    }
    // Added last, once the complete bubble list exists to be handed over.
    auto& model = root.AddComponent<FidgetModel>();
    model.SetBodyRenderer(&bodyRenderer);
    model.SetBubbles(std::move(bubbles));
}

// Used for naming prefabs. The switch has no default, and the return after it covers a value
// outside the three listed.
std::string VariantName(LevelSystem::TypeDifficultyEnum difficulty) {
    switch (difficulty) {
        case LevelSystem::TypeDifficultyEnum::Simple: return "Simple";
        case LevelSystem::TypeDifficultyEnum::Middle: return "Middle";
        case LevelSystem::TypeDifficultyEnum::Hard: return "Hard";
    }
    return "Variant";
}

}  // namespace

// The mesh cache lives only for this call, so each direct build makes its own meshes. To share
// them between copies, build through MakePrefab.
void BoardBuilder::Build(Engine::GameObject& root, const BoardTemplate& board, const BoardVariantLayout& variant, const ColorData& bodyColor) {
    auto meshes = std::make_shared<BoardMeshes>();
    BuildInto(root, board, variant, bodyColor, MeshesFor(meshes, board, variant));
}

Engine::Prefab BoardBuilder::MakePrefab(const BoardTemplate& board, const BoardVariantLayout& variant) {
    return MakePrefab(board, variant, board.bodyColor);
}

Engine::Prefab BoardBuilder::MakePrefab(const BoardTemplate& board, const BoardVariantLayout& variant, const ColorData& bodyColor) {
    // The prefab's function may run long after this call, so it owns a copy of the description
    // instead of referring to the caller's. Copies of the function share that one description.
    auto shared = std::make_shared<const BoardTemplate>(board);
    auto meshes = std::make_shared<BoardMeshes>();
    const std::string name = LevelSystem::LevelsConfig::FidgetTypeName(board.fidgetType) + "_" + VariantName(variant.difficulty);
    // The lambda is mutable because MeshesFor takes the cache pointer by non-const reference. The
    // pointer is captured already allocated but with empty contents: the first copy fills the set
    // and later ones find it, even through a copied function, since all of them point to the same
    // object.
    return Engine::Prefab(name, [shared, variant, bodyColor, meshes](Engine::GameObject& root) mutable {
        BuildInto(root, *shared, variant, bodyColor, MeshesFor(meshes, *shared, variant));
    });
}

FidgetData BoardBuilder::MakeFidgetData(const BoardTemplate& board) {
    // The default variant is an index into the variant list, so both an empty list and an index
    // past its end are refused before anything is built.
    if (board.variants.empty() || board.defaultVariant >= board.variants.size())
        throw std::logic_error("BoardBuilder::MakeFidgetData: the board description has no variant to build; read it with BoardTemplate::FromJson");
    FidgetData data;
    data._fidgetType = board.fidgetType;
    for (const BoardVariantLayout& variant : board.variants) data._variants.push_back({variant.difficulty, MakePrefab(board, variant)});
    // Taken from the finished list instead of being made again, so this line has to follow the
    // loop.
    data._fidgetModelTemplate = data._variants[board.defaultVariant]._fidgetModelTemplate;
    return data;
}

// Keeps the order of the boards given. MakeFidgetData throws for a board without a usable variant,
// and then no configuration is returned at all.
FidgetInformationsConfig BoardBuilder::MakeConfig(const std::vector<BoardTemplate>& boards) {
    FidgetInformationsConfig config;
    for (const BoardTemplate& board : boards) config._fidgetsData.push_back(MakeFidgetData(board));
    return config;
}

BoardTemplate BoardBuilder::FallbackTemplate(LevelSystem::FidgetTypeEnum type) {
    BoardTemplate board;
    board.fidgetType = type;
    board.title = "Round";
    board.outline = BoardTemplateOutline::Circle(3.4f);
    board.pattern = "rings";
    // Written on the 0 to 255 scale, like the colours of a description, because BuildInto divides
    // by 255: 235 becomes about 0.92.
    board.bodyColor = ColorData{{235, 240, 250, 255}, {255, 255, 255, 255}, {170, 175, 210, 255}};
    board.rowColors = {{255, 94, 120, 255}, {255, 150, 70, 255}, {255, 214, 72, 255}, {110, 214, 110, 255}, {70, 190, 235, 255}};
    board.variants = {{LevelSystem::TypeDifficultyEnum::Simple, 1.1f, 0.45f, 0}};
    return board;
}

namespace {
// What the board descriptions of a content folder looked like when they were read: each file's
// path, size and change time ("-" for an absent one). Reading and checking all 30 descriptions
// costs most of a scene load, and the home scene loads again after every level, so the parsed
// descriptions are kept per folder and read again only when a file changed.
std::string DescriptionsSignature(const Engine::Resources& resources) {
    std::string signature;
    for (int32_t i = 0; i < LevelSystem::FidgetTypeCount; ++i) {
        const auto path = resources.FindPath(BoardTemplate::ResourceName(static_cast<LevelSystem::FidgetTypeEnum>(i)));
        struct stat info {};
        // The path is tested first because stat may only be given one that was found. A file that
        // was found but cannot be examined counts as absent.
        if (!path || ::stat(path->c_str(), &info) != 0) {
            // An absent file still takes its place in the text, so the signature changes when the
            // file appears later.
            signature += "-;";
            continue;
        }
        // Each entry reads path:size:time; and the path is included so that a description found at
        // a different place also counts as a change.
        signature += *path + ":" + std::to_string(static_cast<long long>(info.st_size)) + ":" +
                     std::to_string(static_cast<long long>(info.st_mtime)) + ";";
    }
    return signature;
}

// The boards kept here include the round replacements, which therefore stay in use until the
// signature changes.
struct CachedDescriptions {
    std::string signature;
    std::vector<BoardTemplate> boards;
};
}  // namespace

// Returns a copy, so a caller may alter its boards without touching the cache.
std::vector<BoardTemplate> BoardBuilder::LoadTemplates(const Engine::Resources& resources) {
    static std::mutex cacheMutex;
    static std::map<std::string, CachedDescriptions> cache;
    // Taken before the files are read. If one changes during the reading, the stored signature is
    // the older one, the next call sees a difference and reads again; taken afterwards, it could
    // mark old contents as current.
    const std::string signature = DescriptionsSignature(resources);
    {
        // Held for the lookup and for copying the boards out, then released, so that reading files
        // does not block other callers. Two callers that both miss may both read, and the later
        // one's result stays.
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = cache.find(resources.ContentDir());
        if (it != cache.end() && it->second.signature == signature) return it->second.boards;
    }
    std::vector<BoardTemplate> boards = ReadTemplates(resources);
    std::lock_guard<std::mutex> lock(cacheMutex);
    // Replaces the folder's earlier entry, so the cache holds one set of boards for each content
    // folder.
    cache[resources.ContentDir()] = CachedDescriptions{signature, boards};
    return boards;
}

// Gives exactly one board for each type, in enum order, because every pass adds either the loaded
// description or its replacement. One broken file therefore never shifts the boards after it.
std::vector<BoardTemplate> BoardBuilder::ReadTemplates(const Engine::Resources& resources) {
    std::vector<BoardTemplate> boards;
    for (int32_t i = 0; i < LevelSystem::FidgetTypeCount; ++i) {
        const auto type = static_cast<LevelSystem::FidgetTypeEnum>(i);
        std::string error;
        if (auto board = BoardTemplate::Load(resources, type, error)) {
            boards.push_back(std::move(*board));
            continue;
        }
        Engine::Log::Warning("Board description \"" + BoardTemplate::ResourceName(type) + "\" " + error + "; " +
                           LevelSystem::LevelsConfig::FidgetTypeName(type) + " is played on a plain round board until it is mended");
        boards.push_back(FallbackTemplate(type));
    }
    return boards;
}

// Only the descriptions come from the cache. The prefabs are new on each call and start with empty
// mesh sets, so meshes are not shared between two configurations.
FidgetInformationsConfig BoardBuilder::LoadConfig(const Engine::Resources& resources) { return MakeConfig(LoadTemplates(resources)); }

}  // namespace Common::GameLogic::DefaultMode::ObjectSystem
