/*
 * Ties each scene name to the function that fills a world for it, and names the scene to open
 * first. The builders are handed over as functions, so registering creates no objects.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/scenes/ArcadeScene.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/ClassicScene.h"
#include "game/scenes/ConsentScene.h"
#include "game/scenes/LoadingScene.h"

namespace Game::Scenes {

using Common::BaseLogic::Managers::MainSystem::GameManager;

namespace {

void BuildEmptyModeScene(Engine::World& world) { world.CreateObject("SceneRoot"); }

}  // namespace

void RegisterGameScenes(Engine::SceneManager& scenes) {
    scenes.Register(ConsentScene::SceneName, ConsentScene::Build);
    scenes.Register(GameManager::GAME_DEFAULT_MODE_SCENE_NAME, ClassicScene::Build);
    scenes.Register(GameManager::LOADING_SCENE_NAME, LoadingScene::Build);
    scenes.Register(GameManager::GAME_ARCADE_MODE_SCENE_NAME, ArcadeScene::Build);
    scenes.Register(GameManager::GAME_BATTLE_MODE_SCENE_NAME, BattleScene::Build);
}

// The name returned here has to be one of those registered above, which holds because both places
// use the same constant.
const char* FirstSceneName() { return ConsentScene::SceneName; }

}  // namespace Game::Scenes
