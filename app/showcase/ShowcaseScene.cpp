/*
 * Builds the showcase scene and reports its state to the console. The main camera sees a board of
 * domes, and a second camera films a small spinning stage into a texture that the UI displays. The
 * board object owns the press record, and each dome holds a handle to it together with its index.
 * ShowcaseState later finds board and domes in the world and projects the domes to canvas points,
 * so a script can aim its touches at them.
 */
#include "app/showcase/ShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/console/AutomationConsole.h"
#include "app/showcase/ShowcaseBoard.h"
#include "app/showcase/ShowcaseBubble.h"
#include "app/showcase/ShowcaseUi.h"
#include "engine/core/Backend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Vector3;

// The distance between dome centres. With a radius of 0.45 it leaves a gap of 0.12 between
// neighbours.
constexpr float BubbleSpacing = 1.02f;
constexpr float BubbleRadius = 0.45f;
// Used for the dome mesh and again in ShowcaseState to find the top of a dome, so the reported
// points follow a change here.
constexpr float BubbleHeight = 0.36f;
// Drops the board a little below the screen's centre, between the card and the controls.
constexpr float BoardCentreY = -0.25f;
constexpr const char* PreviewLayer = "ShowcasePreview";
// Far off to the side, so the stage is out of the main camera's view as well as off its layers.
constexpr float PreviewStageX = 60.0f;

std::shared_ptr<Engine::Material> Toon(const char* name, Color main, Color highlight, Color shadow) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::ToonLit(), name);
    material->SetColor("_Color", main);
    material->SetColor("_HColor", highlight);
    material->SetColor("_SColor", shadow);
    material->SetFloat("_SoftEdge", 1.0f);  // smooth outlines without a multisampled window
    return material;
}

// The shadow is a darker copy of the colour that loses least blue and most green, so it leans to
// purple: (1, 0.52, 0.6) gives about (0.72, 0.31, 0.48).
std::shared_ptr<Engine::Material> BubbleMaterial(Color c) {
    return Toon("Bubble", c, {1.0f, 0.97f, 0.95f, 1.0f}, {c.r * 0.72f, c.g * 0.6f, c.b * 0.8f, 1.0f});
}

// One colour for each row of the board. The preview stage also uses entries 0 to 5 for its six
// domes, so it needs at least six rows here.
constexpr Color RowColors[ShowcaseLayout::Rows] = {{1.0f, 0.52f, 0.6f, 1}, {1.0f, 0.7f, 0.42f, 1}, {1.0f, 0.88f, 0.42f, 1},
                                                  {0.52f, 0.88f, 0.58f, 1}, {0.48f, 0.76f, 1.0f, 1}, {0.74f, 0.58f, 1.0f, 1}};

void AddCameraAndLight(Engine::World& world) {
    Engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, 19.0f});
    auto& cam = camera->AddComponent<Engine::Camera>();
    cam.SetMainTagged(true);
    // From 19 units away, 40 degrees shows about 13.8 units of height at the board (2 * 19 * tan
    // 20°).
    cam.SetFieldOfViewDeg(40.0f);
    cam.SetBackgroundColor({0.99f, 0.87f, 0.91f, 1.0f});

    Engine::GameObject* sun = world.CreateObject("Light");
    sun->AddComponent<Engine::DirectionalLight>().SetDirection({0.45f, -0.55f, -0.7f});
}

void AddBoard(Engine::World& world) {
    // Upright, its up face (+Y) towards the camera: local +Z runs down the screen.
    Engine::GameObject* boardObject = world.CreateObject("Board");
    boardObject->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    boardObject->GetTransform().SetLocalPosition({0.0f, BoardCentreY, 0.0f});
    auto& body = boardObject->AddComponent<Engine::MeshRenderer>();
    // The extra 0.5 is the rim. The outermost centres lie 0.76 from the edge (half a spacing plus
    // 0.25), which leaves 0.31 beyond the dome's radius.
    const float width = BubbleSpacing * ShowcaseLayout::Columns + 0.5f, depth = BubbleSpacing * ShowcaseLayout::Rows + 0.5f;
    body.SetMesh(Engine::MeshBuilder::Share(Engine::MeshBuilder::Slab(Engine::MeshBuilder::RoundedRectOutline(width, depth, 1.1f, 10), 0.5f, 0.22f, 8)));
    body.SetSharedMaterial(Toon("Body", {0.66f, 0.8f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 0.86f, 1.0f}));

    // Added before the domes, because each of them takes a handle to it. The index computed below
    // must stay under the count given here, or Press throws.
    ShowcaseBoard& board = boardObject->AddComponent<ShowcaseBoard>(ShowcaseLayout::BubbleCount);
    // All domes share this one mesh, and each row shares one material; a change to either shows on
    // every dome using it.
    const auto dome = Engine::MeshBuilder::Share(Engine::MeshBuilder::Dome(BubbleRadius, BubbleHeight, 40, 14));
    for (int row = 0; row < ShowcaseLayout::Rows; ++row) {
        const auto material = BubbleMaterial(RowColors[row]);
        for (int column = 0; column < ShowcaseLayout::Columns; ++column) {
            const int index = row * ShowcaseLayout::Columns + column;
            Engine::GameObject* bubble = boardObject->CreateChild("Bubble" + std::to_string(index));
            // Centres the grid on the board. With six rows, row 0 gets z = -2.5 * 1.02 = -2.55 and
            // row 5 gets +2.55, so row 0 is at the top of the screen.
            const float x = (static_cast<float>(column) - (ShowcaseLayout::Columns - 1) * 0.5f) * BubbleSpacing;
            const float z = (static_cast<float>(row) - (ShowcaseLayout::Rows - 1) * 0.5f) * BubbleSpacing;
            // The height is half of the 0.5 given to the slab, as the preview pairs 0.18 with
            // 0.36; change the two together.
            bubble->GetTransform().SetLocalPosition({x, 0.25f, z});
            auto& renderer = bubble->AddComponent<Engine::MeshRenderer>();
            renderer.SetMesh(dome);
            renderer.SetSharedMaterial(material);
            // The sphere reaches 0.55 above the dome's base, a little over the visible top at
            // 0.36.
            bubble->AddComponent<Engine::SphereCollider>(Vector3{0.0f, 0.1f, 0.0f}, BubbleRadius);
            bubble->AddComponent<ShowcaseBubble>(index, Engine::Handle<ShowcaseBoard>(&board));
        }
    }
}

// A little stage off to the side, seen only by the preview camera, which draws it into the
// texture the UI's picture shows.
std::shared_ptr<Engine::RenderTexture> AddPreviewStage(Engine::World& world) {
    const int layer = Engine::Layers::NameToLayer(PreviewLayer);
    Engine::GameObject* stage = world.CreateObject("PreviewStage");
    stage->GetTransform().SetLocalPosition({PreviewStageX, 0.0f, 0.0f});
    stage->GetTransform().SetLocalEulerAngles({62.0f, 0.0f, 0.0f});
    auto& plate = stage->AddComponent<Engine::MeshRenderer>();
    plate.SetMesh(Engine::MeshBuilder::Share(Engine::MeshBuilder::Slab(Engine::MeshBuilder::CircleOutline(1.5f, 48), 0.36f, 0.14f, 6)));
    plate.SetSharedMaterial(Toon("Plate", {1.0f, 0.8f, 0.88f, 1}, {1, 1, 1, 1}, {0.85f, 0.55f, 0.7f, 1}));
    const auto dome = Engine::MeshBuilder::Share(Engine::MeshBuilder::Dome(0.42f, 0.34f, 32, 12));
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject* bubble = stage->CreateChild("PreviewBubble");
        // Steps of 60 degrees around a full circle: dome 0 lies at (0.9, 0) and dome 1 at about
        // (0.45, 0.78), all within the plate's radius of 1.5.
        const float angle = static_cast<float>(i) * 6.2831853f / 6.0f;
        bubble->GetTransform().SetLocalPosition({0.9f * std::cos(angle), 0.18f, 0.9f * std::sin(angle)});
        auto& renderer = bubble->AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(dome);
        renderer.SetSharedMaterial(BubbleMaterial(RowColors[i]));
    }
    // Done after the domes are created, so that they get the layer too; a child added later would
    // be missing from the preview.
    stage->SetLayerRecursively(layer);
    // Turns the stage about its own axis, so the 62 degree tilt stays. Each loop adds 360 degrees
    // in 6 seconds, and linear easing keeps the speed even where one loop meets the next.
    Engine::Tweens::DoLocalRotate(stage->GetTransform(), {0.0f, 360.0f, 0.0f}, 6.0f, Engine::RotateMode::LocalAxisAdd)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Incremental);

    // Shared between the camera's target and the UI that receives the return value.
    auto texture = std::make_shared<Engine::RenderTexture>(256, 256);
    Engine::GameObject* camera = world.CreateObject("PreviewCamera");
    camera->GetTransform().SetLocalPosition({PreviewStageX, 0.4f, 4.6f});
    auto& cam = camera->AddComponent<Engine::Camera>();
    cam.SetFieldOfViewDeg(38.0f);
    cam.SetBackgroundColor({0.93f, 0.9f, 1.0f, 1.0f});
    // Comes after the position is set, since the direction to the stage depends on where the
    // camera stands.
    cam.LookAt({PreviewStageX, 0.0f, 0.0f});
    auto& target = camera->AddComponent<Engine::CameraRenderTarget>();
    target.SetTexture(texture);
    // The mask has a single bit set, the one for the stage's layer, so the board never appears in
    // the preview.
    target.SetCullingMask(Engine::LayerMask{1} << layer);
    return texture;
}

void BuildShowcase(Engine::World& world) {
    AddCameraAndLight(world);
    AddBoard(world);
    // The stage has to exist first because the UI is given its texture.
    BuildShowcaseUi(world, AddPreviewStage(world));
}

}  // namespace

void RegisterShowcaseScene(Engine::SceneManager& scenes) { scenes.Register(ShowcaseSceneName, BuildShowcase); }

// Null unless the showcase is the active scene and has a board. Otherwise it is the board's own
// state with the canvas size and the domes' canvas points added.
nlohmann::json ShowcaseState(Engine::Runtime& runtime) {
    if (runtime.Scenes().ActiveSceneName() != ShowcaseSceneName) return nullptr;
    const Engine::World& world = runtime.GetWorld();
    const ShowcaseBoard* board = world.FindObjectOfType<ShowcaseBoard>();
    if (!board) return nullptr;
    nlohmann::json state = board->State();
    // Without a backend to ask, a 720 by 1280 canvas is assumed.
    const Engine::Vector2 canvas = runtime.Backend() ? runtime.Backend()->CanvasSize() : Engine::Vector2{720.0f, 1280.0f};
    state["canvasSize"] = {canvas.x, canvas.y};
    nlohmann::json bubbles = nlohmann::json::array();
    const Engine::Camera* camera = Engine::Camera::Main(world);
    for (const ShowcaseBubble* bubble : world.FindObjectsOfType<ShowcaseBubble>()) {
        Engine::Vector3 point{0.0f};
        // Taken through the dome's transform, so the point follows the press animation: at the
        // flat scale of 0.3 the top sits at 0.108 instead of 0.36.
        const Vector3 top = bubble->GetTransform().TransformPoint({0.0f, BubbleHeight, 0.0f});
        // With no main camera, the point stays at (0, 0).
        if (camera) camera->WorldToCanvasPoint(top, canvas, point);
        // The index travels along as the first value only for the sort.
        bubbles.push_back({bubble->Index(), point.x, point.y});
    }
    // Listed by index whatever order the world keeps them in.
    std::sort(bubbles.begin(), bubbles.end(), [](const nlohmann::json& a, const nlohmann::json& b) { return a[0] < b[0]; });
    // Drops the index once the position in the list says the same: [3, 120, 640] becomes [120,
    // 640] as entry 3.
    for (auto& entry : bubbles) entry = {entry[1], entry[2]};
    state["bubbles"] = std::move(bubbles);
    return state;
}

void AddShowcaseConsoleProviders(AutomationConsole& console) {
    // The runtime is looked up at each request and not captured, so the provider holds no
    // reference to it.
    console.AddStateProvider("showcase", [] { return ShowcaseState(Engine::Runtime::Current()); });
}

}  // namespace App
