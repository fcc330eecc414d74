#include "game/scenes/SceneParts.h"

#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/ManagersCreator.h"
#include "game/util/CameraConstantWidth.h"
#include "game/util/CustomToast.h"
#include "game/util/ToastPlacement.h"

namespace Game::Scenes {

namespace {

using Engine::Color;
using Engine::Vector3;

constexpr Color BackgroundPink{0.99f, 0.90f, 0.93f, 1.0f};
// Above every screen, so a toast is never hidden by a popup.
constexpr int ToastSortingOrder = 1000;
constexpr float BackdropDepth = -10.0f;

}  // namespace

void SceneParts::AddBootstrap(Engine::World& world) {
    // Built inactive so the bootstrap's scene values are in place before it wakes.
    Engine::GameObject* bootstrap = world.CreateObject("ManagersCreator");
    bootstrap->SetActive(false);
    bootstrap->AddComponent<Common::BaseLogic::Managers::MainSystem::ManagersCreator>();
    bootstrap->SetActive(true);
}

CameraConstantWidth& SceneParts::AddCameraAndLight(Engine::World& world, float cameraDistance, float fieldOfViewDeg) {
    Engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->GetTransform().SetLocalPosition({0.0f, 0.0f, cameraDistance});
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetMainTagged(true);
    camera.SetFieldOfViewDeg(fieldOfViewDeg);
    camera.SetBackgroundColor(BackgroundPink);
    auto& fitter = cameraObject->AddComponent<CameraConstantWidth>();
    fitter.componentCamera = &camera;

    Engine::GameObject* light = world.CreateObject("Directional Light");
    light->AddComponent<Engine::DirectionalLight>().SetDirection({0.45f, -0.55f, -0.7f});
    return fitter;
}

// Large pale discs far behind the board: a soft, bubbly backdrop that never competes with it.
// The pattern repeats sideways (mirrored, so neighbours do not line up) and once above and below,
// so the widest window (21:9) and the tallest (9:21) show discs edge to edge, never a flat band.
void SceneParts::AddBackdrop(Engine::World& world) {
    struct Disc {
        Vector3 position;
        float radius;
        Color color;
    };
    static constexpr Disc Discs[] = {
        {{-5.2f, 8.6f, BackdropDepth}, 3.6f, {1.0f, 0.84f, 0.89f, 1.0f}},
        {{5.6f, 6.4f, BackdropDepth}, 2.6f, {0.93f, 0.87f, 0.99f, 1.0f}},
        {{-6.4f, -1.2f, BackdropDepth}, 2.2f, {0.87f, 0.93f, 1.0f, 1.0f}},
        {{6.2f, -4.8f, BackdropDepth}, 3.2f, {1.0f, 0.89f, 0.82f, 1.0f}},
        {{-3.8f, -9.4f, BackdropDepth}, 3.0f, {0.88f, 0.96f, 0.89f, 1.0f}},
        {{3.0f, 11.2f, BackdropDepth}, 1.6f, {1.0f, 0.93f, 0.80f, 1.0f}},
    };
    // One tile of the pattern spans this much; a 21:9 window at the camera's framing sees about
    // four across, a 9:21 one about one and a half down.
    constexpr float TileWidth = 14.0f, TileHeight = 22.0f;
    constexpr int TilesSideways = 2, TilesUpDown = 1;
    Engine::GameObject* backdrop = world.CreateObject("Backdrop");
    const auto disc = Engine::MeshBuilder::Share(Engine::MeshBuilder::Cylinder(1.0f, 0.02f, 64));
    std::vector<std::shared_ptr<Engine::Material>> materials;
    for (const Disc& d : Discs) {
        materials.push_back(std::make_shared<Engine::Material>(Engine::Shader::Unlit(), "Backdrop"));
        materials.back()->SetColor("_Color", d.color);
        materials.back()->SetFloat("_Background", 1.0f);
    }
    for (int column = -TilesSideways; column <= TilesSideways; ++column) {
        for (int row = -TilesUpDown; row <= TilesUpDown; ++row) {
            // The central tile is the authored one; the others are mirrored up-down on odd
            // columns and odd rows (the arrangement whose neighbouring discs overlap least).
            const float flipY = ((column + row) % 2 != 0) ? -1.0f : 1.0f;
            for (size_t i = 0; i < std::size(Discs); ++i) {
                const Disc& d = Discs[i];
                const Vector3 position{d.position.x + column * TileWidth, d.position.y * flipY + row * TileHeight, d.position.z};
                Engine::GameObject* object = backdrop->CreateChild("Disc");
                object->GetTransform().SetLocalPosition(position);
                // The cylinder's axis is its local Y: turned to face the camera.
                object->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                object->GetTransform().SetLocalScale({d.radius, 1.0f, d.radius});
                auto& renderer = object->AddComponent<Engine::MeshRenderer>();
                renderer.SetMesh(disc);
                renderer.SetSharedMaterial(materials[i]);
            }
        }
    }
}

// A rounded dark pill with a white label near the bottom, drawn over every screen and never in
// the way of a touch; it climbs clear of the shown screen's controls (ToastPlacement).
void SceneParts::AddToast(Engine::World& world) {
    Engine::GameObject* root = world.CreateUiObject("ToastCanvas");
    root->AddComponent<Engine::Canvas>().SetSortingOrder(ToastSortingOrder);
    root->GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});

    Engine::GameObject* pill = root->CreateUiChild("Toast");
    // As narrow as the board's column, so there is always a height free of the side buttons.
    pill->GetRectTransform()->Place({0.5f, 1.0f}, {0.0f, -190.0f}, {440.0f, 96.0f});
    auto& group = pill->AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& image = pill->AddComponent<Engine::Image>();
    image.SetColor({0.24f, 0.18f, 0.30f, 0.9f});
    image.SetCornerRadius(48.0f);
    image.SetRaycastTarget(false);

    Engine::GameObject* textObject = pill->CreateUiChild("ToastText");
    textObject->GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    textObject->GetRectTransform()->SetSizeDelta({-56.0f, -16.0f});
    auto& label = textObject->AddComponent<Engine::Label>();
    label.SetFontFace(Engine::FontLibrary::kDisplayBold);
    label.SetFontSize(28.0f);
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    label.SetAlignment(Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle);
    label.SetWordWrap(true);
    label.SetBestFit(true, 18.0f, 28.0f);
    label.SetRaycastTarget(false);

    auto& toast = pill->AddComponent<CustomToast>();
    toast.text = Engine::Handle<Engine::Component>(&label);
    toast.canvasGroup = &group;
    pill->AddComponent<ToastPlacement>().SetToast(&toast);
}

}  // namespace Game::Scenes
