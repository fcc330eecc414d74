#include "game/scenes/BattleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/modes/arcade/ArcadeCameraFraming.h"
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"
#include "game/modes/battle/FidgetBattleGame.h"
#include "game/modes/battle/LevelController.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/modes/shared/ScoreController.h"
#include "game/progression/DailyQuestController.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SceneScreens.h"
#include "game/services/BattleConfig.h"
#include "game/services/BattleController.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/PoolManager.h"
#include "game/util/CameraConstantWidth.h"

namespace Game::Scenes {

namespace {

// Boards are placed at its origin with no rotation of their own; it turns the board's up face
// (+Y) toward the camera, so a round's turn about the board's own vertical axis spins it in place.
Engine::Transform& AddBoardContent(Engine::World& world) {
    Engine::GameObject* content = world.CreateObject("FidgetContent");
    Engine::Transform& transform = content->GetTransform();
    transform.SetLocalPosition({0.0f, BattleScene::BoardCentreY, 0.0f});
    transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    transform.SetLocalScale(Engine::Vector3{BattleScene::BoardScale});
    return transform;
}

void AddGame(Engine::World& world, Engine::Transform& content) {
    using namespace Common::GameLogic;
    const Engine::Resources& resources = Engine::Runtime::Current().GetResources();
    // Built inactive: the game's scene values are in place before anything wakes.
    Engine::GameObject* root = world.CreateObject("BattleGame");
    root->SetActive(false);
    auto& game = root->CreateChild("FidgetBattleGame")->AddComponent<BattleMode::MainSystem::FidgetBattleGame>();
    auto& levels = root->CreateChild("LevelController")->AddComponent<BattleMode::LevelSystem::LevelController>();
    auto& score = root->CreateChild("ScoreController")->AddComponent<ScoreSystem::ScoreController>();
    auto& battle = root->CreateChild("BattleController")->AddComponent<BattleSystem::BattleController>();
    auto& loading = root->CreateChild("FakeLoadingController")->AddComponent<Common::BaseLogic::Managers::FakeLoadingController>();
    root->CreateChild("PoolManager")->AddComponent<Common::BaseLogic::Managers::PoolSystem::PoolManager>();

    levels.SetContentTransform(&content);
    auto& quests = root->CreateChild("DailyQuestController")->AddComponent<Common::GameLogic::DailyQuestSystem::DailyQuestController>();
    game.SetDailyQuests(Common::GameLogic::DailyQuestSystem::DailyQuestConfig::Load(resources), &quests);
    game.SetConfigs(BattleSystem::BattleConfig::Load(resources), ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig::Load(resources),
                    ScoreSystem::ScoreBonusConfig::Load(resources));
    game.SetControllers(&loading, &levels, &score, &battle);
    game.SetLoadingValues(BattleScene::FakeTimeValueSec, BattleScene::FakeTimeStopValueSec, BattleScene::StartSliderValue);
    root->SetActive(true);
}

}  // namespace

void BattleScene::Build(Engine::World& world) {
    SceneParts::AddBootstrap(world);
    CameraConstantWidth& fitter = SceneParts::AddCameraAndLight(world, CameraDistance, FieldOfViewDeg);
    SceneParts::AddBackdrop(world);
    Engine::Transform& content = AddBoardContent(world);
    // The arcade board's framing: on windows wider than the reference the camera keeps its
    // height, so the board stays the size it has on a phone.
    content.Owner().AddComponent<Common::GameLogic::ArcadeMode::LevelSystem::ArcadeCameraFraming>().SetFitter(&fitter);
    SceneScreens::AddCanvas(world);
    SceneParts::AddToast(world);
    AddGame(world, content);
}

}  // namespace Game::Scenes
