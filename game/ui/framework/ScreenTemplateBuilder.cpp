/*
 * Checks JSON node trees and turns them into UI objects in two passes over the same shape.
 * ValidateTree walks the tree first, because BuildNode then reads names, vectors and factories
 * without checking them again. Build adds and binds a screen component, BuildInto fills an
 * existing object, and MakePrefab keeps a copy of the tree and builds it anew for each object.
 * Validation does not look at component values, so one of the wrong type surfaces as a
 * json::exception during the build, and each building path catches it. The factory table is shared
 * by both passes.
 */
#include "game/ui/framework/ScreenTemplateBuilder.h"

#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/framework/BuiltInScreenTemplates.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/ui/framework/ScreenBinder.h"
#include "game/ui/framework/UiElementFactories.h"

namespace Common::BaseLogic::UISystem {

using nlohmann::json;

namespace {

// Exact length and numbers only: [0, 0.5] passes for size 2, while [0], [0, 0, 0] and [0, "1"]
// fail.
bool IsVector(const json& value, size_t size) {
    if (!value.is_array() || value.size() != size) return false;
    for (const auto& v : value)
        if (!v.is_number()) return false;
    return true;
}

// The value must have passed IsVector with size 2, since indexing a const json array does no range
// check.
Engine::Vector2 ToVector2(const json& value) { return {value[0].get<float>(), value[1].get<float>()}; }

}  // namespace

std::map<std::string, ScreenTemplateBuilder::ComponentFactory, std::less<>>& ScreenTemplateBuilder::Factories() {
    // Made on first use, so the built-in factories are in place before RegisterComponent can
    // replace one. AddTo gets the local map because going through Factories() here would re-enter
    // the initialisation of this same static.
    static std::map<std::string, ComponentFactory, std::less<>> factories = [] {
        std::map<std::string, ComponentFactory, std::less<>> made;
        made["CanvasGroup"] = [](Engine::GameObject& object, const json& props) {
            auto& group = object.AddComponent<Engine::CanvasGroup>();
            group.SetAlpha(props.value("alpha", 1.0f));
            group.SetInteractable(props.value("interactable", true));
            group.SetBlocksRaycasts(props.value("blocksRaycasts", true));
            group.SetIgnoreParentGroups(props.value("ignoreParentGroups", false));
        };
        made["Canvas"] = [](Engine::GameObject& object, const json& props) {
            object.AddComponent<Engine::Canvas>().SetSortingOrder(props.value("sortingOrder", 0));
        };
        made["Image"] = [](Engine::GameObject& object, const json& props) {
            auto& image = object.AddComponent<Engine::Image>();
            // A colour that is not four numbers is skipped and the image keeps the one it has. The
            // value() calls are stricter: a present key of the wrong type, such as a string for
            // "cornerRadius", throws json::exception.
            if (auto it = props.find("color"); it != props.end() && IsVector(*it, 4))
                image.SetColor(Engine::Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
            image.SetRaycastTarget(props.value("raycastTarget", true));
            image.SetCornerRadius(props.value("cornerRadius", 0.0f));
        };
        UiElementFactories::AddTo(made);
        return made;
    }();
    return factories;
}

void ScreenTemplateBuilder::RegisterComponent(const std::string& type, ComponentFactory factory) {
    // Refused at registration, as an empty std::function would otherwise throw only when some
    // template using the type is built.
    if (!factory) throw std::logic_error("ScreenTemplateBuilder::RegisterComponent: the factory for '" + type + "' is empty");
    Factories()[type] = std::move(factory);
}

bool ScreenTemplateBuilder::HasComponent(std::string_view type) {
    auto& factories = Factories();
    return factories.find(type) != factories.end();
}

// Makes no assumption about the template's shape, so it can be asked before Validate: a missing or
// mistyped level on the way to "class" gives the fallback.
std::string ScreenTemplateBuilder::ClassOf(const json& tmpl, const std::string& fallback) {
    if (!tmpl.is_object()) return fallback;
    auto screen = tmpl.find("screen");
    if (screen == tmpl.end() || !screen->is_object()) return fallback;
    auto cls = screen->find("class");
    return cls != screen->end() && cls->is_string() ? cls->get<std::string>() : fallback;
}

bool ScreenTemplateBuilder::IsIgnoreRootOf(const json& tmpl) {
    if (!tmpl.is_object()) return false;
    auto screen = tmpl.find("screen");
    if (screen == tmpl.end() || !screen->is_object()) return false;
    auto flag = screen->find("isIgnoreRoot");
    return flag != screen->end() && flag->is_boolean() && flag->get<bool>();
}

bool ScreenTemplateBuilder::Validate(const json& tmpl, std::string& error) { return ValidateTree(tmpl, true, error); }

// Each call starts a fresh walk, so the node count covers one template. The caller's `error` is
// written only on failure.
bool ScreenTemplateBuilder::ValidateTree(const json& tmpl, bool isRoot, std::string& error) {
    ValidationWalk walk;
    if (ValidateNode(tmpl, "", isRoot, 1, walk)) return true;
    error = std::move(walk.error);
    return false;
}

// Walks depth first and stops at the first fault. `parentPath` is empty for the root and grows on
// the way down, so a message can point at a node as "ScreenMenu/Panel/Title".
bool ScreenTemplateBuilder::ValidateNode(const json& node, const std::string& parentPath, bool isRoot, int depth, ValidationWalk& walk) {
    std::string& error = walk.error;
    // The root has depth 1, so level 24 passes and a node at level 25 is refused before its
    // children are visited, which bounds the recursion.
    if (depth > MaxDepth) {
        error = "'" + parentPath + "' has children nested deeper than " + std::to_string(MaxDepth) + " levels";
        return false;
    }
    // The count is shared by the whole walk, not kept per branch: the 2000th node passes and the
    // 2001st fails wherever it sits.
    if (++walk.nodes > MaxNodes) {
        error = "more than " + std::to_string(MaxNodes) + " nodes (at '" + parentPath + "')";
        return false;
    }
    if (!node.is_object()) {
        error = "node under '" + parentPath + "' is not an object";
        return false;
    }
    // BuildNode creates children by name without looking again, so the name has to be proven a
    // non-empty string here.
    auto name = node.find("name");
    if (name == node.end() || !name->is_string() || name->get<std::string>().empty()) {
        error = "node under '" + parentPath + "' has no name";
        return false;
    }
    const std::string path = parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    if (auto active = node.find("active"); active != node.end() && !active->is_boolean()) {
        error = "'" + path + "': \"active\" must be true or false";
        return false;
    }
    if (auto rect = node.find("rect"); rect != node.end()) {
        if (!rect->is_object()) {
            error = "'" + path + "': \"rect\" must be an object";
            return false;
        }
        // A missing key is fine, but a key that is present must hold two numbers, so null is
        // refused too. ToVector2 relies on this.
        for (const char* key : {"anchorMin", "anchorMax", "pivot", "pos", "size"})
            if (auto v = rect->find(key); v != rect->end() && !IsVector(*v, 2)) {
                error = "'" + path + "': rect." + key + " must be two numbers";
                return false;
            }
    }
    // Plain templates are walked with `isRoot` false from the top, so for them "screen" is refused
    // even on the first node.
    if (auto screen = node.find("screen"); screen != node.end()) {
        if (!isRoot || !screen->is_object()) {
            error = "'" + path + "': \"screen\" belongs to the root node and must be an object";
            return false;
        }
    }
    if (auto components = node.find("components"); components != node.end()) {
        if (!components->is_array()) {
            error = "'" + path + "': \"components\" must be a list";
            return false;
        }
        for (const auto& component : *components) {
            auto type = component.is_object() ? component.find("type") : component.end();
            if (!component.is_object() || type == component.end() || !type->is_string()) {
                error = "'" + path + "': a component has no type";
                return false;
            }
            // BuildNode uses the result of its factory lookup unchecked, so an unknown type must
            // stop here. A type therefore has to be registered before a template using it is
            // validated; as types are only added or replaced, it is still found when a Prefab
            // builds later.
            if (!HasComponent(type->get<std::string>())) {
                error = "'" + path + "': unknown component type '" + type->get<std::string>() + "'";
                return false;
            }
        }
    }
    if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) {
            error = "'" + path + "': \"children\" must be a list";
            return false;
        }
        for (const auto& child : *children)
            if (!ValidateNode(child, path, false, depth + 1, walk)) return false;
    }
    return true;
}

// Needs a node that passed ValidateNode and an object with a RectTransform. It applies the rect,
// then the components, then the children; the node's own name and "active" are left to whoever
// made the object.
void ScreenTemplateBuilder::BuildNode(const json& node, Engine::GameObject& object) {
    if (auto rect = node.find("rect"); rect != node.end()) {
        Engine::RectTransform& rt = *object.GetRectTransform();
        if (auto v = rect->find("anchorMin"); v != rect->end()) rt.SetAnchorMin(ToVector2(*v));
        if (auto v = rect->find("anchorMax"); v != rect->end()) rt.SetAnchorMax(ToVector2(*v));
        if (auto v = rect->find("pivot"); v != rect->end()) rt.SetPivot(ToVector2(*v));
        if (auto v = rect->find("pos"); v != rect->end()) rt.SetAnchoredPosition(ToVector2(*v));
        if (auto v = rect->find("size"); v != rect->end()) rt.SetSizeDelta(ToVector2(*v));
    }
    auto& factories = Factories();
    // Components are added in list order, and the factory gets the whole component object as its
    // props, "type" included.
    if (auto components = node.find("components"); components != node.end())
        for (const auto& component : *components) factories.find(component["type"].get<std::string>())->second(object, component);
    if (auto children = node.find("children"); children != node.end())
        for (const auto& childNode : *children) {
            Engine::GameObject* child = object.CreateUiChild(childNode["name"].get<std::string>());
            // Applied before the child's own components and children are built; without the key
            // the child keeps the state it was created with.
            if (auto active = childNode.find("active"); active != childNode.end()) child->SetActive(active->get<bool>());
            BuildNode(childNode, *child);
        }
}

GUIScreen* ScreenTemplateBuilder::Build(const json& tmpl, Engine::GameObject& parent, const ScreenRegistry::Entry& entry,
                                        const std::string& address) {
    std::string error;
    // Runs before any object is created, so a template refused here leaves nothing under the
    // parent.
    if (!Validate(tmpl, error)) {
        Engine::Log::Error("Screen template " + address + " is malformed: " + error);
        return nullptr;
    }
    Engine::GameObject* root = parent.CreateUiChild(tmpl["name"].get<std::string>());
    // Built inactive: no component wakes before the screen is first shown.
    root->SetActive(false);
    try {
        BuildNode(tmpl, *root);
        // Created after the tree, so the children and the other components already exist when
        // BindTemplate runs.
        GUIScreen& screen = entry.create(*root);
        // Stands in for a missing "screen" section, so the binder gets an object either way. Being
        // static, it also outlives the binder.
        static const json noConfig = json::object();
        auto config = tmpl.find("screen");
        ScreenBinder binder(*root, config != tmpl.end() ? *config : noConfig, entry.className);
        screen.BindTemplate(binder);
        return &screen;
    } catch (const json::exception& e) {
        Engine::Log::Error("Screen template " + address + " is malformed: " + e.what());
        // Objects already exist by now, so the partly built root is destroyed before the caller is
        // told that there is no screen.
        root->GetWorld().Destroy(root);
        return nullptr;
    }
}

bool ScreenTemplateBuilder::BuildInto(const json& node, Engine::GameObject& root, const std::string& what) {
    std::string error;
    if (!ValidateTree(node, false, error)) {
        Engine::Log::Error("Template " + what + " is malformed: " + error);
        return false;
    }
    // BuildNode dereferences the RectTransform as soon as a node has a "rect". Checking up front
    // reports the wrong kind of object whether or not this node has one.
    if (!root.GetRectTransform())
        throw std::logic_error("ScreenTemplateBuilder::BuildInto('" + what + "'): '" + root.Name() +
                               "' is no UI object; build templates into objects made with CreateUiObject/CreateUiChild");
    try {
        BuildNode(node, root);
        return true;
    } catch (const json::exception& e) {
        Engine::Log::Error("Template " + what + " is malformed: " + e.what());
        return false;
    }
}

Engine::Prefab ScreenTemplateBuilder::MakePrefab(const json& tmpl, const std::string& what, Engine::Prefab::Builder setupRoot) {
    std::string error;
    if (!ValidateTree(tmpl, false, error)) {
        Engine::Log::Error("Template " + what + " is malformed: " + error);
        return {};
    }
    // The copies are built from a copy of the tree, so the template outlives the asset it came from.
    auto node = std::make_shared<const json>(tmpl);
    // Validation has made sure that a present "active" is a boolean, so this read cannot throw; a
    // missing one means true.
    const bool active = node->value("active", true);
    return Engine::Prefab(
        (*node)["name"].get<std::string>(),
        [node, active, what, setupRoot = std::move(setupRoot)](Engine::GameObject& root) {
            root.SetActive(active);
            // The tree's shape was checked when the Prefab was made; a component value of the
            // wrong type still shows up only here, and leaves that copy partly built.
            try {
                BuildNode(*node, root);
            } catch (const json::exception& e) {
                Engine::Log::Error("Template " + what + " is malformed: " + e.what());
            }
            // Runs after a failed build too, so even a partly built copy gets what the caller adds
            // to its root.
            if (setupRoot) setupRoot(root);
        },
        Engine::TransformKind::Rect);
}

// The address is taken by value because the coroutine still uses it after the co_await, when a
// caller's temporary could be gone. `assets` is a reference and must outlive the load.
Engine::Task<Engine::Prefab> ScreenTemplateBuilder::LoadPrefab(Engine::AddressableAssets& assets, std::string address,
                                                               Engine::Prefab::Builder setupRoot) {
    const Engine::AssetHandle handle = co_await assets.LoadAsync(address);
    Engine::Prefab prefab;
    if (handle.Succeeded()) {  // else the asset service logged why
        if (handle.IsJson())
            prefab = MakePrefab(handle.Json(), address, setupRoot);
        else
            Engine::Log::Error("Template " + address + " is malformed: not JSON");
        // MakePrefab has copied the tree by now, so the Prefab does not depend on the loaded
        // asset.
        assets.Release(handle);
    }
    if (prefab.IsValid()) co_return prefab;
    // The content folder's copy is missing or broken: the game's own copy stands in.
    if (const auto builtIn = BuiltInScreenTemplates::Find(address)) {
        // The first attempt was given a copy of `setupRoot`, so it is still whole here and can be
        // moved.
        prefab = MakePrefab(*builtIn, address + " (built-in)", std::move(setupRoot));
        if (prefab.IsValid()) Engine::Log::Warning("Template " + address + ": the game's built-in " + address + " is used");
    }
    // Still empty when there is no built-in template or that one is malformed too, so callers need
    // to check IsValid.
    co_return prefab;
}

}  // namespace Common::BaseLogic::UISystem
