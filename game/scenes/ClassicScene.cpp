#include "game/scenes/ClassicScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/modes/classic/BoardBuilder.h"
#include "game/modes/classic/BoardFraming.h"
#include "game/modes/classic/ClassicBattleEntry.h"
#include "game/modes/classic/FidgetGame.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/modes/shared/ScoreController.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/progression/DailyQuestController.h"
#include "game/progression/DailyQuestInformationConfig.h"
#include "game/progression/AvatarShopConfig.h"
#include "game/progression/AvatarStage.h"
#include "game/progression/WallpaperArea.h"
#include "game/progression/WallpaperConfig.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SceneScreens.h"
#include "game/services/BattleController.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/PoolManager.h"
#include "game/util/CameraConstantWidth.h"

namespace Game::Scenes {

namespace {

using Engine::Vector3;

// Boards are placed at its origin with no rotation of their own; it turns the board's up face
// (+Y) toward the camera, so the half-way turn about the world's vertical axis shows the other
// face and each Free twin lies directly behind its bubble.
Engine::Transform& AddBoardContent(Engine::World& world) {
    Engine::GameObject* content = world.CreateObject("FidgetContent");
    Engine::Transform& transform = content->GetTransform();
    transform.SetLocalPosition({0.0f, ClassicScene::BoardCentreY, 0.0f});
    transform.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    transform.SetLocalScale(Vector3{ClassicScene::BoardScale});
    return transform;
}

Common::GameLogic::DefaultMode::LevelSystem::LevelController& AddGame(Engine::World& world, Engine::Transform& content) {
    using namespace Common::GameLogic;
    const Engine::Resources& resources = Engine::Runtime::Current().GetResources();

    // Built inactive: the game's scene values are in place before anything wakes. FidgetGame is
    // made first, so it already stands first among its siblings.
    Engine::GameObject* root = world.CreateObject("ClassicGame");
    root->SetActive(false);
    auto& game = root->CreateChild("FidgetGame")->AddComponent<DefaultMode::MainSystem::FidgetGame>();
    auto& levels = root->CreateChild("LevelController")->AddComponent<DefaultMode::LevelSystem::LevelController>();
    auto& score = root->CreateChild("ScoreController")->AddComponent<ScoreSystem::ScoreController>();
    auto& loading = root->CreateChild("FakeLoadingController")->AddComponent<Common::BaseLogic::Managers::FakeLoadingController>();
    root->CreateChild("PoolManager")->AddComponent<Common::BaseLogic::Managers::PoolSystem::PoolManager>();
    auto& quests = root->CreateChild("DailyQuestController")->AddComponent<DailyQuestSystem::DailyQuestController>();

    levels.SetContentTransform(&content);
    game.SetConfigs(DefaultMode::LevelSystem::LevelsConfig::Load(resources), DefaultMode::ObjectSystem::BoardBuilder::LoadConfig(resources),
                    ScoreSystem::ScoreBonusConfig::Load(resources));
    game.SetControllers(&loading, &levels, &score);
    auto& battle = root->CreateChild("BattleController")->AddComponent<BattleSystem::BattleController>();
    auto& battleEntry = root->CreateChild("BattleEntry")->AddComponent<DefaultMode::MainSystem::ClassicBattleEntry>();
    const Engine::Handle<DefaultMode::MainSystem::FidgetGame> flow(&game);
    battleEntry.SetUp(&battle, [flow] { return flow && flow->CanEnterBattle(); });
    game.SetBattle(&battle, &battleEntry, BattleSystem::BattleConfig::Load(resources));
    game.SetDailyQuests(DailyQuestSystem::DailyQuestConfig::Load(resources), DailyQuestSystem::DailyQuestInformationConfig::Load(resources), &quests);
    game.SetLoadingValues(ClassicScene::FakeTimeValueSec, ClassicScene::FakeTimeStopValueSec, ClassicScene::StartSliderValue);
    game.SetProgressionConfigs(WallpaperSystem::WallpaperConfig::Load(resources), AvatarSystem::AvatarShopConfig::Load(resources));
    root->SetActive(true);
    return levels;
}

// The board keeps its place on every screen shape and shrinks to stay clear of the screens.
void AddBoardFraming(Engine::Transform& content, CameraConstantWidth& fitter, Common::GameLogic::DefaultMode::LevelSystem::LevelController& levels) {
    auto& framing = content.Owner().AddComponent<Common::GameLogic::DefaultMode::ObjectSystem::BoardFraming>();
    framing.SetUp(&content, ClassicScene::BoardScale, &fitter, &levels);
}

}  // namespace

void ClassicScene::Build(Engine::World& world) {
    SceneParts::AddBootstrap(world);
    CameraConstantWidth& fitter = SceneParts::AddCameraAndLight(world, CameraDistance, FieldOfViewDeg);
    // The wallpaper area comes before the board: the backdrop is drawn first.
    Common::GameLogic::WallpaperSystem::WallpaperArea::AddTo(world);
    Engine::Transform& content = AddBoardContent(world);
    SceneScreens::AddCanvas(world);
    SceneParts::AddToast(world);
    Common::GameLogic::AvatarSystem::AvatarStage::AddTo(world);
    auto& levels = AddGame(world, content);
    AddBoardFraming(content, fitter, levels);
}

}  // namespace Game::Scenes
