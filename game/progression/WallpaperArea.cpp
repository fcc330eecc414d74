#include "game/progression/WallpaperArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/progression/WallpaperScenes.h"

namespace Common::GameLogic::WallpaperSystem {

using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;

namespace {

Engine::Vector2 TextureSizeFor(Engine::Vector2 canvas) {
    const float w = canvas.x > 0.0f ? canvas.x : 720.0f, h = canvas.y > 0.0f ? canvas.y : 1280.0f;
    return {std::clamp(std::round(w * WallpaperArea::ResolutionScale), 16.0f, 2048.0f),
            std::clamp(std::round(h * WallpaperArea::ResolutionScale), 16.0f, 2048.0f)};
}

}  // namespace

WallpaperArea& WallpaperArea::AddTo(Engine::World& world) {
    Engine::GameObject* root = world.CreateObject(ObjectName);
    auto& area = root->AddComponent<WallpaperArea>();
    const Engine::Vector2 size = TextureSizeFor(world.CanvasSize());
    area._texture = std::make_shared<Engine::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));

    Engine::GameObject* cameraObject = root->CreateChild("WallpaperCamera");
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetEventMask(0);
    camera.SetBackgroundColor({0.99f, 0.9f, 0.93f, 1.0f});
    auto& target = cameraObject->AddComponent<Engine::CameraRenderTarget>();
    target.SetTexture(area._texture);
    target.SetCullingMask(Engine::Layers::Mask(LayerName));
    area._camera = &camera;

    // The main camera's farthest thing: the board and everything else stand in front of it.
    Engine::GameObject* screen = root->CreateChild("WallpaperScreen");
    screen->GetTransform().SetLocalPosition({0.0f, 0.0f, WallpaperScenes::SkyDepth});
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Unlit(), "WallpaperScreen");
    material->SetMainTexture(area._texture);
    auto& renderer = screen->AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(WallpaperScenes::Quad());
    renderer.SetSharedMaterial(std::move(material));
    area._screen = screen;
    area.SetDrawing(false);
    return area;
}

void WallpaperArea::SetDrawing(bool drawing) {
    if (Engine::Camera* camera = _camera.Get(); camera && camera->IsEnabled() != drawing) camera->SetEnabled(drawing);
    if (Engine::GameObject* screen = _screen.Get(); screen && screen->ActiveSelf() != drawing) screen->SetActive(drawing);
}

void WallpaperArea::LateUpdate() {
    Engine::Camera* own = _camera.Get();
    Engine::GameObject* screen = _screen.Get();
    const Engine::World& world = GetWorld();
    const Engine::Camera* main = Engine::Camera::Main(world);
    if (!own || !screen || !main || main == own || !_texture || !_shown) return;
    // The same eye, direction and view: the texture is the main camera's picture of the backdrop.
    Engine::Transform& eye = own->GetTransform();
    eye.SetPosition(main->GetTransform().Position());
    eye.SetRotation(main->GetTransform().Rotation());
    if (own->FieldOfViewDeg() != main->FieldOfViewDeg()) own->SetFieldOfViewDeg(main->FieldOfViewDeg());
    const Engine::Vector2 size = TextureSizeFor(world.CanvasSize());
    if (static_cast<int>(size.x) != _texture->Width() || static_cast<int>(size.y) != _texture->Height())
        _texture->Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    // The quad fills exactly what the main camera sees of its plane.
    const Engine::Vector2 canvas = world.CanvasSize();
    const float distance = main->GetTransform().Position().z - screen->GetTransform().Position().z;
    if (distance <= 0.0f || canvas.x <= 0.0f || canvas.y <= 0.0f) return;
    const float height = 2.0f * distance * std::tan(main->FieldOfViewDeg() * 0.5f * 3.14159265f / 180.0f);
    Engine::Transform& t = screen->GetTransform();
    // Upside down: a render texture's first row is the bottom of its picture.
    t.SetLocalScale({height * canvas.x / canvas.y, -height, 1.0f});
    const Engine::Vector3 at = main->GetTransform().Position();
    t.SetLocalPosition({at.x, at.y, WallpaperScenes::SkyDepth});
}

WallpaperArea* WallpaperArea::Find() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    return Engine::Runtime::Current().GetWorld().FindObjectOfType<WallpaperArea>();
}

bool WallpaperArea::ShowCurrent(const WallpaperConfig& config) {
    WallpaperArea* area = Find();
    if (!area) {
        Engine::Log::Error("The scene has no wallpaper area (WallpaperArea::AddTo while it is built); it shows no wallpaper");
        return false;
    }
    return area->ShowCurrentWallpaper(config);
}

const WallpaperData* WallpaperArea::Instantiate(const WallpaperConfig& config, TypeWallpaperEnum type) {
    if (&config != &_lastConfig) _lastConfig = config;
    const WallpaperData* record = _lastConfig.Find(type);
    if (!record || !record->WallpaperObjects().IsValid()) return nullptr;
    Clear();
    Engine::GameObject* copy = record->WallpaperObjects().Instantiate(&Owner());
    WallpaperObject* wallpaper = copy ? copy->GetComponent<WallpaperObject>() : nullptr;
    if (!wallpaper) {
        Engine::Log::Error("Wallpaper template " + record->WallpaperObjects().Name() + " has no WallpaperObject; nothing is shown");
        if (copy) GetWorld().Destroy(copy);
        return nullptr;
    }
    copy->SetLayerRecursively(Engine::Layers::NameToLayer(LayerName));
    wallpaper->Init();
    _shown = wallpaper;
    SetDrawing(true);
    _shownType = type;
    return record;
}

bool WallpaperArea::ShowCurrentWallpaper(const WallpaperConfig& config) {
    const TypeWallpaperEnum type = DataManager::Instance().PlayerData().CurrentWallpaper;
    const WallpaperData* record = Instantiate(config, type);
    if (!record) return false;
    GameManager::Instance().PlayBackgroundSound(type, record->BackGroundAudioClip());
    return true;
}

bool WallpaperArea::ShowWallpaper(const WallpaperConfig& config, TypeWallpaperEnum type) { return Instantiate(config, type) != nullptr; }

void WallpaperArea::Clear() {
    if (WallpaperObject* shown = _shown.Get()) GetWorld().Destroy(&shown->Owner());
    _shown.Reset();
    SetDrawing(false);
}

std::optional<TypeWallpaperEnum> WallpaperArea::ShownType() const {
    if (!_shown) return std::nullopt;
    return _shownType;
}

}  // namespace Common::GameLogic::WallpaperSystem
