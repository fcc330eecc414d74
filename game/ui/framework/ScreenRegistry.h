#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "game/ui/framework/GUIScreen.h"

namespace Common::BaseLogic::UISystem {

// Screen classes by class name, so that a template naming its class can be turned into the
// concrete screen component. GUIController::CreateScreen<T> registers T itself; screens that are
// only built from templates at start-up register once with Register<T>().
class ScreenRegistry {
public:
    struct Entry {
        std::string className;  // without namespace: the address of its template
        std::type_index type;
        std::function<GUIScreen&(Engine::GameObject&)> create;
    };

    // Registering the same class again does nothing; another class under a taken name is a
    // programming error (std::logic_error).
    template <class T>
    static const Entry& Register() {
        return Register<T>(ShortClassName(typeid(T)));
    }
    template <class T>
    static const Entry& Register(const std::string& className) {
        static_assert(std::is_base_of_v<GUIScreen, T>, "only GUIScreen classes are screens");
        return Add(Entry{className, std::type_index(typeid(T)),
                         [](Engine::GameObject& object) -> GUIScreen& { return object.AddComponent<T>(); }});
    }

    static const Entry* Find(std::string_view className);
    static const Entry* Find(std::type_index type);

    // "Common::BaseLogic::UISystem::GameScreen::ScreenGame" and "ScreenGame".
    static std::string FullClassName(const std::type_info& type);
    static std::string ShortClassName(const std::type_info& type);

private:
    static const Entry& Add(Entry entry);
    static std::map<std::string, Entry, std::less<>>& Entries();
};

}  // namespace Common::BaseLogic::UISystem
