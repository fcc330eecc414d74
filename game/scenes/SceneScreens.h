#pragma once
#include <string>

#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenRegistry.h"

namespace Engine {
class World;
}

namespace Game::Scenes {

// The canvas of a scene with its screen controller, and the screens that the scene opens on.
class SceneScreens {
public:
    // A canvas "Canvas" carrying the scene's GUIController.
    static Common::BaseLogic::UISystem::GUIController& AddCanvas(Engine::World& world);
    // Builds the template content/screens/<group>/<T's class name>.json under the canvas,
    // hidden; the controller shows it when it starts. Null (logged) when the template is missing
    // or malformed.
    template <class T>
    static T* AddStartScreen(Common::BaseLogic::UISystem::GUIController& controller) {
        const auto& entry = Common::BaseLogic::UISystem::ScreenRegistry::Register<T>();
        return static_cast<T*>(AddStartScreen(controller, entry));
    }

private:
    static Common::BaseLogic::UISystem::GUIScreen* AddStartScreen(Common::BaseLogic::UISystem::GUIController& controller,
                                                                  const Common::BaseLogic::UISystem::ScreenRegistry::Entry& entry);
};

}  // namespace Game::Scenes
