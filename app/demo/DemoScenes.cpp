/*
 * Builds two demo scenes that load each other through their buttons, and reports their state to
 * the console. Both builders add a camera and a canvas with one button; the first also makes the
 * board, its spheres and the counter that outlives scene loads. DemoState looks these objects up
 * by type on each call and keeps no pointers between calls, so it works in whichever scene is
 * loaded.
 */
#include "app/demo/DemoScenes.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/console/AutomationConsole.h"
#include "app/demo/DemoBoard.h"
#include "app/demo/DemoBubble.h"
#include "app/demo/DemoPersistentCounter.h"
#include "app/demo/DemoSceneSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace App {

namespace {

constexpr int BubbleCount = 8;
constexpr float BubbleSpacing = 0.8f;
constexpr float BubbleRadius = 0.35f;
constexpr float CameraDistance = 10.0f;
constexpr double SwitchDelaySec = 0.5;

void AddCamera(Engine::World& world) {
    Engine::GameObject* camera = world.CreateObject("mainCamera");
    camera->GetTransform().SetPosition({0.0f, 0.0f, CameraDistance});
    camera->AddComponent<Engine::Camera>().SetMainTagged(true);
}

Engine::GameObject* AddUiRoot(Engine::World& world) {
    Engine::GameObject* root = world.CreateUiObject("uiRoot");
    root->GetRectTransform()->Stretch();
    root->AddComponent<Engine::Canvas>();
    return root;
}

// Position and size are the same in both scenes; a delay of 0 or less makes the click load the
// target without a routine.
void AddButton(Engine::GameObject& uiRoot, const std::string& name, const std::string& targetScene, double delaySec) {
    Engine::GameObject* button = uiRoot.CreateUiChild(name);
    button->GetRectTransform()->Place({0.5f, 1.0f}, {0.0f, -160.0f}, {320.0f, 120.0f});
    button->AddComponent<Engine::Graphic>();
    button->AddComponent<DemoSceneSwitch>(targetScene, delaySec);
}

void BuildDemo(Engine::World& world) {
    AddCamera(world);
    Engine::GameObject* boardObject = world.CreateObject("board");
    // The board comes first because each bubble takes a handle to it. It is sized with the same
    // BubbleCount as the loop, so the indices the bubbles send pass the range checks in DemoBoard.
    DemoBoard& board = boardObject->AddComponent<DemoBoard>(BubbleCount);
    for (int i = 0; i < BubbleCount; ++i) {
        Engine::GameObject* bubble = boardObject->CreateChild("bubble" + std::to_string(i));
        // Centres the row on the board: bubble 0 sits at (0 - 3.5) * 0.8 = -2.8 and bubble 7 at
        // 2.8. Neighbours are 0.8 apart with a radius of 0.35, which leaves a gap of 0.1 between
        // colliders.
        const float x = (static_cast<float>(i) - (BubbleCount - 1) * 0.5f) * BubbleSpacing;
        bubble->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        bubble->AddComponent<Engine::SphereCollider>(Engine::Vector3(0.0f), BubbleRadius);
        bubble->AddComponent<DemoBubble>(i, Engine::Handle<DemoBoard>(&board));
    }
    AddButton(*AddUiRoot(world), "switchButton", "demo2", SwitchDelaySec);

    // Coming back from demo2 runs this builder again while the counter from the first load is
    // still alive; without the search a second one would appear.
    if (!world.FindObjectOfType<DemoPersistentCounter>(true)) {
        Engine::GameObject* counter = world.CreateObject("persistentCounter");
        counter->AddComponent<DemoPersistentCounter>();
        world.MarkPersistent(counter);
    }
}

void BuildDemo2(Engine::World& world) {
    AddCamera(world);
    AddButton(*AddUiRoot(world), "backButton", "demo", 0.0);
}

nlohmann::json DemoState() {
    const Engine::World& world = Engine::Runtime::Current().GetWorld();
    nlohmann::json state;
    const DemoBoard* board = world.FindObjectOfType<DemoBoard>(true);
    // demo2 has no board or bubbles: there "board" is null and "pressAnimating" an empty array, so
    // the keys are the same in either scene.
    state["board"] = board ? board->State() : nlohmann::json(nullptr);
    nlohmann::json animating = nlohmann::json::array();
    for (const DemoBubble* bubble : world.FindObjectsOfType<DemoBubble>(true))
        if (bubble->IsPressAnimating()) animating.push_back(bubble->Index());
    state["pressAnimating"] = std::move(animating);
    const DemoSceneSwitch* button = world.FindObjectOfType<DemoSceneSwitch>(true);
    state["switching"] = button && button->IsSwitching();
    state["buttonClicks"] = button ? button->Clicks() : 0;
    const DemoPersistentCounter* counter = world.FindObjectOfType<DemoPersistentCounter>(true);
    state["persistentFrames"] = counter ? counter->Frames() : 0;
    state["scenesLoaded"] = counter ? counter->ScenesLoaded() : std::vector<std::string>{};
    return state;
}

}  // namespace

void RegisterDemoScenes(Engine::SceneManager& scenes) {
    scenes.Register("demo", BuildDemo);
    scenes.Register("demo2", BuildDemo2);
}

void AddDemoConsoleProviders(AutomationConsole& console) { console.AddStateProvider("demo", DemoState); }

}  // namespace App
