#include "game/scenes/SceneScreens.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AddressableAssets.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdmobBannerOffset.h"
#include "game/ui/framework/BuiltInScreenTemplates.h"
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
    // The screens keep clear of the banner zone at the bottom.
    Ads::AdmobBannerOffset::AddTo(*canvas);
    auto& controller = canvas->AddComponent<GUIController>();
    controller.SetCanvas(canvas->GetRectTransform());
    return controller;
}

GUIScreen* SceneScreens::AddStartScreen(GUIController& controller, const Common::BaseLogic::UISystem::ScreenRegistry::Entry& entry) {
    // Found by its address, as the controller finds every other screen: the templates sit in one
    // subfolder of content/screens per mode.
    const Engine::AssetLocation location = Engine::Runtime::Current().Assets().Locate(entry.className);
    std::string why;
    nlohmann::json tmpl;
    if (location.IsValid()) {
        const std::string& path = location.path;
        if (const auto text = Engine::Resources::ReadContentFile(path, &why)) {
            tmpl = Engine::ContentJson::Parse(*text, why);
            if (!tmpl.is_discarded() && !ScreenTemplateBuilder::Validate(tmpl, why)) tmpl = nlohmann::json(nlohmann::json::value_t::discarded);
        }
        if (tmpl.is_discarded() || tmpl.is_null()) why = "the template " + path + " is " + (why.empty() ? "unreadable" : why);
    } else {
        why = "the content folder has no template screens/.../" + entry.className + ".json";
    }
    GUIScreen* screen = nullptr;
    if (!why.empty()) {
        // The scene's own screen (the consent window, the loading screen) must be there: without
        // it the player would wait on an empty canvas for ever.
        const auto builtIn = Common::BaseLogic::UISystem::BuiltInScreenTemplates::Find(entry.className);
        if (!builtIn) {
            Engine::Log::Error("Screen " + entry.className + ": " + why + "; the scene opens without it");
            return nullptr;
        }
        Engine::Log::Warning("Screen " + entry.className + ": " + why + "; the game's built-in " + entry.className + " is used");
        screen = ScreenTemplateBuilder::Build(*builtIn, controller.Owner(), entry, entry.className + " (built-in)");
    } else {
        screen = ScreenTemplateBuilder::Build(tmpl, controller.Owner(), entry, entry.className);
    }
    if (screen) controller.AddCurrentScreen(*screen);
    return screen;
}

}  // namespace Game::Scenes
