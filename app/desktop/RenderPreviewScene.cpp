/*
 * Fills an empty world with a fixed showcase, built entirely in code. Registration stores a
 * builder under the scene's name; when it runs, it first creates the camera, light and bubble
 * board, then a canvas of nested panels. The two halves share no state and no pointer is kept
 * after building, so either can change without the other. One helper makes the materials and
 * another makes the panels.
 */
#include "app/desktop/RenderPreviewScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

// Makes a new material on each call, even for equal colours. Callers that want several objects on
// one material must reuse the returned pointer, as the bubble rows do.
std::shared_ptr<Engine::Material> Toon(const char* name, Color main, Color highlight, Color shadow) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::ToonLit(), name);
    material->SetColor("_Color", main);
    material->SetColor("_HColor", highlight);
    material->SetColor("_SColor", shadow);
    material->SetFloat("_SoftEdge", 1.0f);  // smooth outlines without a multisampled window
    return material;
}

void BuildBoard(Engine::World& world) {
    Engine::GameObject* camera = world.CreateObject("Main Camera");
    // At 15 units a 40 degree angle spans about 2 * 15 * tan(20) = 10.9 units, so the board's
    // 7-unit side fits with a margin.
    camera->GetTransform().SetLocalPosition({0.0f, -0.3f, 15.0f});
    auto& cam = camera->AddComponent<Engine::Camera>();
    cam.SetFieldOfViewDeg(40.0f);
    cam.SetBackgroundColor({0.99f, 0.86f, 0.90f, 1.0f});

    Engine::GameObject* sun = world.CreateObject("Light");
    sun->AddComponent<Engine::DirectionalLight>().SetDirection({0.45f, -0.55f, -0.7f});

    // Upright, its up face (+Y) towards the camera.
    Engine::GameObject* board = world.CreateObject("Board");
    // The turn takes local +Y to world +Z and local +Z to world -Y. Children placed at a growing
    // local Z therefore go down the screen, and row 0 is the top row.
    board->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    board->GetTransform().SetLocalPosition({0.0f, -0.6f, 0.0f});
    auto& body = board->AddComponent<Engine::MeshRenderer>();
    body.SetMesh(Engine::MeshBuilder::Share(Engine::MeshBuilder::Slab(Engine::MeshBuilder::RoundedRectOutline(5.4f, 7.0f, 1.2f, 10), 0.5f, 0.22f, 8)));
    body.SetSharedMaterial(Toon("Body", {0.66f, 0.80f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.62f, 0.62f, 0.85f, 1.0f}));

    // Two meshes serve all 24 bubbles; a bubble picks one of them below.
    const auto raised = Engine::MeshBuilder::Share(Engine::MeshBuilder::Dome(0.52f, 0.38f, 40, 14));
    const auto pressed = Engine::MeshBuilder::Share(Engine::MeshBuilder::PressedDome(0.52f, 0.12f, 0.7f, 40, 12));
    const Color rows[] = {{1.0f, 0.55f, 0.62f, 1}, {1.0f, 0.72f, 0.45f, 1}, {1.0f, 0.9f, 0.45f, 1},
                          {0.55f, 0.9f, 0.6f, 1},  {0.5f, 0.78f, 1.0f, 1},  {0.75f, 0.6f, 1.0f, 1}};
    for (int row = 0; row < 6; ++row) {
        const Color c = rows[row];
        // One material per row, shared by its four bubbles. The shadow is the row's own colour
        // darkened unevenly: the first row's (1.0, 0.55, 0.62) gives about (0.7, 0.34, 0.50).
        auto material = Toon("Bubble", c, {1.0f, 0.97f, 0.95f, 1.0f}, {c.r * 0.7f, c.g * 0.62f, c.b * 0.8f, 1.0f});
        for (int column = 0; column < 4; ++column) {
            Engine::GameObject* bubble = board->CreateChild("Bubble");
            // The steps keep the grid centred on the board: columns at -1.65, -0.55, 0.55 and
            // 1.65, rows from -2.75 to 2.75. A change of spacing or count needs new start values.
            bubble->GetTransform().SetLocalPosition({-1.65f + 1.1f * static_cast<float>(column), 0.25f, -2.75f + 1.1f * static_cast<float>(row)});
            auto& renderer = bubble->AddComponent<Engine::MeshRenderer>();
            // Picks indices 2, 7, 12, 17 and 22, a scattered pattern that leaves the third row (8
            // to 11) fully raised.
            const bool isPressed = (row * 4 + column) % 5 == 2;
            renderer.SetMesh(isPressed ? pressed : raised);
            renderer.SetSharedMaterial(material);
        }
    }
}

// The anchor is passed twice, so the same relative point of parent and panel is matched up and
// `position` is the offset between them. With anchor (1, 0.5) and x = -24, the right edge sits 24
// units inside the parent's. The returned image lets callers add borders and shadows, or nest
// through its owner.
Engine::Image& Panel(Engine::GameObject* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size, Color color, float radius) {
    Engine::GameObject* o = parent->CreateUiChild(name);
    o->GetRectTransform()->Place(anchor, position, size, anchor);
    auto& image = o->AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

void BuildUi(Engine::World& world) {
    Engine::GameObject* canvas = world.CreateUiObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->GetRectTransform()->Stretch();

    auto& top = Panel(canvas, "TopBar", {0.5f, 0.0f}, {0, 28}, {664, 110}, {1, 1, 1, 0.92f}, 40);
    top.SetShadow({0.35f, 0.15f, 0.35f, 0.25f}, {0, 8}, 18);
    auto& coins = Panel(&top.Owner(), "Coins", {0.0f, 0.5f}, {24, 0}, {220, 68}, {1.0f, 0.82f, 0.3f, 1}, 34);
    coins.SetBorder(5, {0.95f, 0.6f, 0.15f, 1});
    Panel(&coins.Owner(), "Coin", {0.0f, 0.5f}, {10, 0}, {50, 50}, {1.0f, 0.95f, 0.6f, 1}, 25).SetBorder(4, {0.95f, 0.6f, 0.15f, 1});
    auto& level = Panel(&top.Owner(), "Level", {1.0f, 0.5f}, {-24, 0}, {200, 68}, {0.55f, 0.45f, 0.95f, 1}, 34);
    level.SetBorder(5, {0.4f, 0.3f, 0.8f, 1});

    auto& bottom = Panel(canvas, "BottomPanel", {0.5f, 1.0f}, {0, -36}, {664, 170}, {1, 1, 1, 0.94f}, 48);
    bottom.SetShadow({0.35f, 0.15f, 0.35f, 0.3f}, {0, 10}, 24);
    // Play spans -70 to 290 around the panel's centre and Shop below spans -300 to -120, which
    // leaves a gap of 50. The radius of 55 is half the height, so the ends are fully round.
    auto& play = Panel(&bottom.Owner(), "Play", {0.5f, 0.5f}, {110, 0}, {360, 110}, {0.35f, 0.82f, 0.5f, 1}, 55);
    play.SetBorder(6, {0.2f, 0.62f, 0.35f, 1});
    play.SetShadow({0.1f, 0.4f, 0.2f, 0.35f}, {0, 8}, 6);
    auto& shop = Panel(&bottom.Owner(), "Shop", {0.5f, 0.5f}, {-210, 0}, {180, 110}, {1.0f, 0.5f, 0.62f, 1}, 55);
    shop.SetBorder(6, {0.85f, 0.3f, 0.45f, 1});
    shop.SetShadow({0.5f, 0.1f, 0.2f, 0.35f}, {0, 8}, 6);
}

}  // namespace

void RenderPreviewScene::Register(Engine::SceneManager& scenes) {
    scenes.Register(Name, [](Engine::World& world) {
        BuildBoard(world);
        BuildUi(world);
    });
}

}  // namespace App
