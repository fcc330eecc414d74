/*
 * Registers a scene whose builder makes one main-tagged camera with a pink background and no other
 * object, so a frame has nothing to draw beyond the clear.
 */
#include "app/desktop/EmptyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace App {

void EmptyScene::Register(Engine::SceneManager& scenes) {
    scenes.Register(Name, [](Engine::World& world) {
        auto& camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
        camera.SetMainTagged(true);
        camera.SetBackgroundColor({0.99f, 0.90f, 0.93f, 1.0f});
    });
}

}  // namespace App
