#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace Utilities {

// Base of the long-lived managers: `T::Instance()` gives the one manager of type T, found among
// the loaded objects or created on a fresh object on first use; `T::IsAwake()` tells whether it
// is known and alive without ever creating it (use it in teardown paths). The instance is held
// by a versioned handle, so a destroyed manager is never returned. A manager that must survive
// scene loads marks its own object persistent; this base does not.
template <class T>
class Singleton : public Engine::Component {
public:
    static T& Instance() {
        Engine::Handle<T>& stored = Stored();
        Engine::World& world = Engine::Runtime::Current().GetWorld();
        if (T* known = Known(world)) return *known;
        std::vector<T*> found = world.FindObjectsOfType<T>(true);
        if (found.size() > 1)
            throw std::logic_error("Singleton: " + std::to_string(found.size()) + " instances of " + TypeName() +
                                   " are loaded; keep exactly one (reach it through Instance() instead of adding another)");
        if (found.size() == 1) {
            stored = Engine::Handle<T>(found.front());
            return *found.front();
        }
        Engine::GameObject* object = world.CreateObject(TypeName());
        T& created = object->template AddComponent<T>();
        stored = Engine::Handle<T>(&created);
        return created;
    }

    static bool IsAwake() { return Engine::Runtime::HasCurrent() && Known(Engine::Runtime::Current().GetWorld()) != nullptr; }

    // The write-only counterpart of Instance, for a manager that registers itself when created.
    static void SetInstance(T* instance) { Stored() = Engine::Handle<T>(instance); }

    // Raised when a manager of this type is enabled (true, with its type) or disabled (false).
    static Engine::Event<bool, std::type_index>& Enabled() {
        static Engine::Event<bool, std::type_index> event;
        return event;
    }
    static Engine::Event<bool>& Disabled() {
        static Engine::Event<bool> event;
        return event;
    }

    static std::string TypeName() { return Engine::TypeName::Of(typeid(T)); }

protected:
    // Managers that override these call the base so that the notifications keep firing.
    void OnEnable() override { Enabled().Invoke(true, std::type_index(typeid(T))); }
    void OnDisable() override { Disabled().Invoke(false); }

private:
    // The stored instance when it is alive and belongs to the running world (tests run one
    // world after another).
    static T* Known(const Engine::World& world) {
        T* known = Stored().Get();
        return known && &known->GetWorld() == &world ? known : nullptr;
    }
    static Engine::Handle<T>& Stored() {
        static Engine::Handle<T> stored;
        return stored;
    }
};

}  // namespace Utilities
