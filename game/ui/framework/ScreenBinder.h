#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace Common::BaseLogic::UISystem {

// Connects a screen's fields to the template it was built from. A field binds to the node named
// after it without its leading underscore (`_playButton` is the node "playButton"), searched in
// the whole screen tree; a configured value is read from the template's "screen" section under the
// same name. A missing required node logs one line naming the screen and the node and leaves the
// field empty; a value of the wrong type logs one line and keeps the field's default.
class ScreenBinder {
public:
    ScreenBinder(Engine::GameObject& root, const nlohmann::json& config, std::string screenName)
        : _root(root), _config(config), _screenName(std::move(screenName)) {}

    static std::string NodeName(std::string_view field) {
        if (!field.empty() && field.front() == '_') field.remove_prefix(1);
        return std::string(field);
    }

    Engine::GameObject& Root() const { return _root; }
    const std::string& ScreenName() const { return _screenName; }
    int Problems() const { return _problems; }

    // The node itself (T = GameObject) or the node's component of type T.
    template <class T>
    bool Bind(std::string_view field, Engine::Handle<T>& out) {
        return BindNode(field, out, true);
    }
    // The same for fields that may stay empty: nothing is logged when the node is absent. The
    // "screen" section may name the node explicitly ("panelScreenTransform": "Panel").
    template <class T>
    bool BindOptional(std::string_view field, Engine::Handle<T>& out) {
        return BindNode(field, out, false);
    }

    template <class T>
    bool Value(std::string_view field, T& out) {
        const nlohmann::json* value = Find(field);
        if (!value) return false;
        try {
            if constexpr (std::is_same_v<T, bool>) {
                if (!value->is_boolean()) throw nlohmann::json::type_error::create(302, "expected true or false", nullptr);
            } else if constexpr (std::is_arithmetic_v<T>) {
                if (!value->is_number()) throw nlohmann::json::type_error::create(302, "expected a number", nullptr);
            }
            out = value->get<T>();
            return true;
        } catch (const nlohmann::json::exception&) {
            Warn("value '" + NodeName(field) + "' has the wrong type (" + value->dump() + ")");
            return false;
        }
    }

    // An enumeration given by number or by the name of its value (names in value order from 0).
    template <class E>
    bool Enum(std::string_view field, E& out, std::initializer_list<const char*> names) {
        const nlohmann::json* value = Find(field);
        if (!value) return false;
        if (value->is_number_integer()) {
            const int64_t n = value->get<int64_t>();
            if (n >= 0 && n < static_cast<int64_t>(names.size())) {
                out = static_cast<E>(n);
                return true;
            }
        } else if (value->is_string()) {
            int index = 0;
            for (const char* name : names) {
                if (value->get<std::string>() == name) {
                    out = static_cast<E>(index);
                    return true;
                }
                ++index;
            }
        }
        Warn("value '" + NodeName(field) + "' is not one of its names (" + value->dump() + ")");
        return false;
    }

private:
    const nlohmann::json* Find(std::string_view field) const {
        if (!_config.is_object()) return nullptr;
        auto it = _config.find(NodeName(field));
        return it == _config.end() ? nullptr : &*it;
    }
    Engine::GameObject* FindNode(const std::string& name) const {
        if (_root.Name() == name) return &_root;
        return _root.FindDeep(name);
    }
    template <class T>
    bool BindNode(std::string_view field, Engine::Handle<T>& out, bool required) {
        std::string node = NodeName(field);
        if (const nlohmann::json* named = Find(field); named && named->is_string()) node = named->get<std::string>();
        Engine::GameObject* object = FindNode(node);
        if (!object) {
            if (required) Warn("node '" + node + "' not found");
            return false;
        }
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            out = Engine::Handle<T>(object);
        } else {
            T* component = object->GetComponent<T>();
            if (!component) {
                Warn("node '" + node + "' lacks the component that field " + std::string(field) + " needs");
                return false;
            }
            out = Engine::Handle<T>(component);
        }
        return true;
    }
    void Warn(const std::string& text) {
        ++_problems;
        Engine::Log::Warning("Screen " + _screenName + ": " + text);
    }

    Engine::GameObject& _root;
    const nlohmann::json& _config;
    std::string _screenName;
    int _problems = 0;
};

}  // namespace Common::BaseLogic::UISystem
