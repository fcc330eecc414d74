#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AddressableAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Task.h"
#include "game/ui/framework/ScreenRegistry.h"

namespace Common::BaseLogic::UISystem {

class GUIScreen;

// Turns a screen template (JSON, content/screens/<group>/<ClassName>.json) into a tree of UI
// objects with their components, and the root's screen component bound to it. A template is one node:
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
    // A template deeper or larger than this is malformed. The game's own screens are at most 7
    // nodes deep and 51 nodes large; the checks and the build walk the tree recursively, so the
    // limits also keep a hostile template from running them off the stack.
    static constexpr int MaxDepth = 24;
    static constexpr int MaxNodes = 2000;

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

    // Plain templates (a tree with no "screen" section, content/screens/<group>/<Name>.json like
    // the screens) describe objects that are not screens: pooled labels, effects.
    //
    // Fills `root`, a fresh UI object, with the node's rect, components and children; the node's
    // name and "active" are left to the caller. A malformed node logs one line naming `what`,
    // builds nothing and answers false.
    static bool BuildInto(const nlohmann::json& node, Engine::GameObject& root, const std::string& what);
    // A template object (Engine::Prefab, UI kind) whose every copy is the tree of `tmpl`, with
    // `setupRoot` (may be empty) run on the copy's root after its tree is built: it adds the
    // object's own component. The template is checked now: a malformed one, or one carrying a
    // "screen" section, logs one line naming `what` and gives an empty Prefab.
    static Engine::Prefab MakePrefab(const nlohmann::json& tmpl, const std::string& what, Engine::Prefab::Builder setupRoot = {});
    // Loads the template at `address` (AddressableAssets) and makes a Prefab of it as above; the
    // load is released once the tree is copied. When the load fails or the template is malformed,
    // the game's built-in template of that address stands in (BuiltInScreenTemplates); with none,
    // the Prefab is empty. Each failure logs one line.
    static Engine::Task<Engine::Prefab> LoadPrefab(Engine::AddressableAssets& assets, std::string address,
                                                   Engine::Prefab::Builder setupRoot = {});
    // The same, adding the component T to each copy's root.
    template <class T>
    static Engine::Task<Engine::Prefab> LoadPrefab(Engine::AddressableAssets& assets, std::string address) {
        return LoadPrefab(assets, std::move(address), [](Engine::GameObject& root) { root.AddComponent<T>(); });
    }

private:
    static std::map<std::string, ComponentFactory, std::less<>>& Factories();
    struct ValidationWalk {
        int nodes = 0;
        std::string error;
    };
    static bool ValidateNode(const nlohmann::json& node, const std::string& path, bool isRoot, int depth, ValidationWalk& walk);
    static bool ValidateTree(const nlohmann::json& tmpl, bool isRoot, std::string& error);
    static void BuildNode(const nlohmann::json& node, Engine::GameObject& object);
};

}  // namespace Common::BaseLogic::UISystem
