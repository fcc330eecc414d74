/*
 * Assembles the arcade scene in a world from shared scene parts and a few objects of its own.
 * Build creates the camera, the background and the board content first, because the game takes
 * references to the last two. AddGame then creates the controllers under one inactive root,
 * connects them and activates the root as its final step. Objects refer to each other by plain
 * pointers, which relies on the world keeping them in place while the scene is in use.
 */
#include "game/scenes/ArcadeScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/modes/arcade/ArcadeBackground.h"
#include "game/modes/arcade/ArcadeCameraFraming.h"
#include "game/progression/DailyQuestController.h"
#include "game/util/CameraConstantWidth.h"
#include "game/modes/arcade/FidgetArcadeGame.h"
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"
#include "game/modes/arcade/LevelController.h"
#include "game/modes/arcade/LevelsArcadeConfig.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/modes/shared/ScoreController.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SceneScreens.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/PoolManager.h"

namespace Game::Scenes {

namespace {

using Common::GameLogic::ArcadeMode::LevelSystem::ArcadeBackground;
using Engine::Vector3;

// The level's picture on a plane far behind the board, large enough for the widest and the
// tallest window.
ArcadeBackground& AddBackground(Engine::World& world) {
    // The renderer and the background component share one object; the background is given the
    // renderer so that it has something to show the level's picture on.
    Engine::GameObject* object = world.CreateObject("MainBackImage");
    Engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition({0.0f, 0.0f, ArcadeScene::BackgroundDepth});
    // The plane faces +Y; turned to face the camera, its far edge up.
    transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::MeshBuilder::Share(Engine::MeshBuilder::Plane(90.0f, 48.0f)));
    auto& background = object->AddComponent<ArcadeBackground>();
    background.SetRenderer(&renderer);
    return background;
}

// Levels are laid out flat in this transform's space, and it scales, stands up and lowers them. A
// point at local (1, 0, -2) ends up at x = 0.74 and y = -0.9 + 2 * 0.74 = 0.58.
Engine::Transform& AddBoardContent(Engine::World& world) {
    Engine::GameObject* content = world.CreateObject("FidgetContent");
    Engine::Transform& transform = content->GetTransform();
    transform.SetLocalPosition({0.0f, ArcadeScene::BoardCentreY, 0.0f});
    transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    transform.SetLocalScale(Vector3{ArcadeScene::BoardScale});
    return transform;
}

void AddGame(Engine::World& world, Engine::Transform& content, ArcadeBackground& background) {
    using namespace Common::GameLogic;
    // The configs below are loaded through the current Runtime, so one has to exist before the
    // scene is built.
    const Engine::Resources& resources = Engine::Runtime::Current().GetResources();
    // Built inactive: the game's scene values are in place before anything wakes.
    Engine::GameObject* root = world.CreateObject("ArcadeGame");
    root->SetActive(false);
    auto& game = root->CreateChild("FidgetArcadeGame")->AddComponent<ArcadeMode::MainSystem::FidgetArcadeGame>();
    auto& levels = root->CreateChild("LevelController")->AddComponent<ArcadeMode::LevelSystem::LevelController>();
    auto& score = root->CreateChild("ScoreController")->AddComponent<ScoreSystem::ScoreController>();
    auto& loading = root->CreateChild("FakeLoadingController")->AddComponent<Common::BaseLogic::Managers::FakeLoadingController>();
    // Nothing here keeps a reference to the pool; it is not passed to the game or the controllers.
    root->CreateChild("PoolManager")->AddComponent<Common::BaseLogic::Managers::PoolSystem::PoolManager>();

    // The level controller works on objects outside the game's root: the board content and the
    // background are made separately by Build.
    levels.SetContentTransform(&content);
    levels.SetBackground(&background);
    auto& quests = root->CreateChild("DailyQuestController")->AddComponent<Common::GameLogic::DailyQuestSystem::DailyQuestController>();
    game.SetDailyQuests(Common::GameLogic::DailyQuestSystem::DailyQuestConfig::Load(resources), &quests);
    game.SetConfigs(ArcadeMode::LevelSystem::LevelsArcadeConfig::Load(resources), ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig::Load(resources),
                    ScoreSystem::ScoreBonusConfig::Load(resources));
    // These are siblings under the same root, so the game and the controllers it points to are
    // switched on together.
    game.SetControllers(&loading, &levels, &score);
    game.SetLoadingValues(ArcadeScene::FakeTimeValueSec, ArcadeScene::FakeTimeStopValueSec, ArcadeScene::StartSliderValue);
    // Has to stay last: a value set after this line could come too late for code that runs on
    // waking. Add new components and setters above it.
    root->SetActive(true);
}

}  // namespace

void ArcadeScene::Build(Engine::World& world) {
    SceneParts::AddBootstrap(world);
    // The fitter is kept to be handed to the board's framing component below.
    CameraConstantWidth& fitter = SceneParts::AddCameraAndLight(world, CameraDistance, FieldOfViewDeg);
    ArcadeBackground& background = AddBackground(world);
    Engine::Transform& content = AddBoardContent(world);
    // The framing sits on the board content's object, so it can be added once both that object and
    // the camera exist.
    content.Owner().AddComponent<Common::GameLogic::ArcadeMode::LevelSystem::ArcadeCameraFraming>().SetFitter(&fitter);
    SceneScreens::AddCanvas(world);
    SceneParts::AddToast(world);
    // Comes last because it activates the game: the camera, board, canvas and toast are then
    // already in the world.
    AddGame(world, content, background);
}

}  // namespace Game::Scenes
