/*
 * Builds the consent scene: a canvas with its screen controller, the policy window as its start
 * screen, and an object whose manager is given that window, the policy page and the styles before
 * it is activated.
 */
#include "game/scenes/ConsentScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/scenes/SceneScreens.h"
#include "game/services/PolicyManager.h"

namespace Game::Scenes {

void ConsentScene::Build(Engine::World& world) {
    auto& controller = SceneScreens::AddCanvas(world);
    PolicyPopup::PolicyView* view = SceneScreens::AddStartScreen<PolicyPopup::PolicyView>(controller);
    // Built inactive so that the scene values are in place before the manager wakes.
    Engine::GameObject* managerObject = world.CreateObject("PolicyManager");
    managerObject->SetActive(false);
    auto& manager = managerObject->AddComponent<PolicyPopup::PolicyManager>();
    // The view is null when neither the content template nor a built-in one gave a screen.
    manager.view = Engine::Handle<PolicyPopup::PolicyView>(view);
    manager.urlLink = PolicyUrl;
    manager.viewOrientation = PolicyPopup::PolicyViewOrientation::Portrait;
    manager.typeStyle = PolicyPopup::PolicyTypeStyleEnum::Light;
    manager.styles = {PolicyPopup::PolicyViewStyle::Light(), PolicyPopup::PolicyViewStyle::Dark()};
    managerObject->SetActive(true);
}

}  // namespace Game::Scenes
