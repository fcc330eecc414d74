/*
 * Builds the avatar's scene under one stage object and returns the controller that runs it. The
 * model gets its parts and idle animation, a camera renders it into a texture, and the controller
 * receives model, camera and texture together.
 */
#include "game/progression/AvatarStage.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "game/progression/AvatarBuilder.h"
#include "game/progression/AvatarController.h"
#include "game/progression/AvatarIdle.h"
#include "game/progression/AvatarModel.h"

namespace Common::GameLogic::AvatarSystem {

AvatarController& AvatarStage::AddTo(Engine::World& world) {
    const int layer = Engine::Layers::NameToLayer(LayerName);
    Engine::GameObject* stage = world.CreateObject("AvatarStage");
    stage->GetTransform().SetLocalPosition({StageX, 0.0f, 0.0f});
    Engine::GameObject* modelObject = stage->CreateChild("AvatarModel");
    auto& model = modelObject->AddComponent<AvatarModel>();
    AvatarBuilder::BuildAll(model);
    modelObject->AddComponent<AvatarIdle>().SetModel(&model);
    // Has to follow BuildAll, as the layer is given to the objects that exist at this point; a
    // creature left off it would be missing from the picture.
    stage->SetLayerRecursively(layer);

    auto texture = std::make_shared<Engine::RenderTexture>(TextureSize, TextureSize);
    Engine::GameObject* cameraObject = stage->CreateChild("AvatarCamera");
    // Framed on the creature from its feet to the tips of the longest ears, a little from above.
    cameraObject->GetTransform().SetLocalPosition({0.0f, 1.1f, 5.4f});
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetFieldOfViewDeg(33.0f);
    camera.SetBackgroundColor({1.0f, 0.93f, 0.96f, 1.0f});
    camera.SetEventMask(0);
    // The target is in world space, hence StageX, while the position above is local to the stage.
    // The view tilts down by about 7 degrees and spans roughly 3.2 units at the creature.
    camera.LookAt({StageX, 0.44f, 0.0f});
    auto& target = cameraObject->AddComponent<Engine::CameraRenderTarget>();
    target.SetTexture(texture);
    // Turns the layer number into its single bit: layer 5 would give 32.
    target.SetCullingMask(Engine::LayerMask{1} << layer);

    auto& controller = stage->AddComponent<AvatarController>();
    controller.SetScene(&model, &camera, texture);
    return controller;
}

}  // namespace Common::GameLogic::AvatarSystem
