#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/ui/framework/ScreenRegistry.h"

namespace Common::BaseLogic::UISystem {

class GUIScreen;

// Turns a screen template (JSON, content/screens/<ClassName>.json) into a tree of UI objects with
// their components, and the root's screen component bound to it. A template is one node:
//   {"name": "ScreenMenu", "active": true,
//    "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0], "size": [0,0]},
//    "components": [{"type": "CanvasGroup", "alpha": 1}, {"type": "Image", "color": [1,1,1,1]}],
//    "children": [ ...nodes... ],
//    "screen": {"class": "ScreenMenu", "guiLayer": "Main", "offsetZ": 0, "appearEffect": "Alpha",
//               "fadeEffect": "Alpha", "isIgnoreRoot": false, "panelScreenTransform": "Panel", ...}}
// Only the root may carry "screen". Every field but "name" may be left out (canvas units, y down;
// a missing rect keeps the engine's defaults). Components are made by factories registered by type
// name; a template naming an unknown type is malformed.
class ScreenTemplateBuilder {
public:
    using ComponentFactory = std::function<void(Engine::GameObject& object, const nlohmann::json& props)>;

    // Adding a type twice replaces its factory.
    static void RegisterComponent(const std::string& type, ComponentFactory factory);
    static bool HasComponent(std::string_view type);

    // Checks the whole template without building anything; false with the reason.
    static bool Validate(const nlohmann::json& tmpl, std::string& error);
    // The class named by the template ("screen"."class"), else `fallback`.
    static std::string ClassOf(const nlohmann::json& tmpl, const std::string& fallback);
    static bool IsIgnoreRootOf(const nlohmann::json& tmpl);

    // Builds the tree under `parent`, inactive, adds the screen component of `entry` to the root
    // and binds it. A malformed template logs one line naming `address` and builds nothing.
    static GUIScreen* Build(const nlohmann::json& tmpl, Engine::GameObject& parent, const ScreenRegistry::Entry& entry,
                            const std::string& address);

private:
    static std::map<std::string, ComponentFactory, std::less<>>& Factories();
    static bool ValidateNode(const nlohmann::json& node, const std::string& path, bool isRoot, std::string& error);
    static void BuildNode(const nlohmann::json& node, Engine::GameObject& object);
};

}  // namespace Common::BaseLogic::UISystem
