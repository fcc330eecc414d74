#include "game/progression/WallpaperSky.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace Common::GameLogic::WallpaperSystem {

std::shared_ptr<Engine::Texture> WallpaperSky::GradientTexture(const std::vector<PicturePainter::GradientStop>& stops) {
    PicturePainter painter(4, 256, {1, 1, 1, 1});
    painter.VerticalGradient(stops);
    // Neighbouring rows differ by less than one step of eight-bit colour, so the nearest row
    // looks the same as a blend of two, at a quarter of the reads for every pixel of the sky.
    std::shared_ptr<Engine::Texture> texture = painter.ToTexture();
    texture->SetSmooth(false);
    return texture;
}

void WallpaperSky::Build(const std::vector<PicturePainter::GradientStop>& stops, std::shared_ptr<Engine::Mesh> quad) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Unlit(), "WallpaperSky");
    material->SetMainTexture(GradientTexture(stops));
    // Behind everything, filling the view: the renderer draws it first and nothing behind it.
    material->SetFloat("_Background", 1.0f);
    auto& renderer = Owner().AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(std::move(quad));
    renderer.SetSharedMaterial(std::move(material));
    GetTransform().SetLocalScale({60.0f, 34.0f, 1.0f});
}

void WallpaperSky::LateUpdate() {
    if (!Engine::Runtime::Current().GetRenderer()) return;  // nothing is drawn
    const Engine::World& world = GetWorld();
    const Engine::Camera* camera = Engine::Camera::Main(world);
    const Engine::Vector2 canvas = world.CanvasSize();
    if (!camera || canvas.x <= 0.0f || canvas.y <= 0.0f) return;
    const Engine::Vector3 eye = camera->GetTransform().Position();
    const float distance = eye.z - GetTransform().Position().z;
    if (distance <= 0.0f) return;
    // A little over the visible area, so no edge shows while the camera's view eases. A view
    // scaled about its top centre (s, to keep the board clear of a banner) leaves the window's
    // sides and bottom outside the camera's own area: (2 - s) / s of it reaches them.
    const float scale = camera->ViewScale();
    const float height = 2.0f * distance * std::tan(camera->FieldOfViewDeg() * 0.5f * 3.14159265f / 180.0f) * 1.04f * (2.0f - scale) / scale;
    GetTransform().SetLocalScale({height * canvas.x / canvas.y, height, 1.0f});
    GetTransform().SetLocalPosition({eye.x, eye.y, GetTransform().LocalPosition().z});
}

}  // namespace Common::GameLogic::WallpaperSystem
