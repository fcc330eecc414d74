#include "game/scenes/SceneScreens.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ui/framework/ScreenTemplateBuilder.h"

namespace Game::Scenes {

using Common::BaseLogic::UISystem::GUIController;
using Common::BaseLogic::UISystem::GUIScreen;
using Common::BaseLogic::UISystem::ScreenTemplateBuilder;

GUIController& SceneScreens::AddCanvas(Engine::World& world) {
    Engine::GameObject* canvas = world.CreateUiObject("Canvas");
    // The screens' templates stretch over their parent: the canvas covers the whole screen.
    canvas->GetRectTransform()->Stretch();
    canvas->AddComponent<Engine::Canvas>();
    auto& controller = canvas->AddComponent<GUIController>();
    controller.SetCanvas(canvas->GetRectTransform());
    return controller;
}

GUIScreen* SceneScreens::AddStartScreen(GUIController& controller, const Common::BaseLogic::UISystem::ScreenRegistry::Entry& entry) {
    const std::string address = "screens/" + entry.className;
    const auto text = Engine::Runtime::Current().GetResources().LoadText(address);
    if (!text) return nullptr;  // logged by the resources
    std::string why;
    const nlohmann::json tmpl = Engine::ContentJson::Parse(*text, why);
    if (tmpl.is_discarded()) {
        Engine::Log::Error("Screen template " + entry.className + " is " + why + "; the scene opens without it");
        return nullptr;
    }
    GUIScreen* screen = ScreenTemplateBuilder::Build(tmpl, controller.Owner(), entry, entry.className);
    if (screen) controller.AddCurrentScreen(*screen);
    return screen;
}

}  // namespace Game::Scenes
