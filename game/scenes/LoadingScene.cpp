/*
 * Builds the loading scene: a canvas with its screen controller, then the loading screen, handed
 * to that controller.
 */
#include "game/scenes/LoadingScene.h"

#include "game/scenes/SceneScreens.h"
#include "game/ui/screens/home/ScreenLoadingScene.h"

namespace Game::Scenes {

void LoadingScene::Build(Engine::World& world) {
    auto& controller = SceneScreens::AddCanvas(world);
    SceneScreens::AddStartScreen<Common::BaseLogic::UISystem::MainScreen::ScreenLoadingScene>(controller);
}

}  // namespace Game::Scenes
