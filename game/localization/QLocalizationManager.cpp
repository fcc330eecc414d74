/*
 * Keeps one handle to the manager in a function-local static and finds or creates the manager on
 * demand. Instance, Awake and OnDestroy share that handle: the first manager to wake claims it,
 * and only the manager it points to clears it.
 */
#include "game/localization/QLocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace QTools {

Engine::Handle<QLocalizationManager>& QLocalizationManager::Stored() {
    static Engine::Handle<QLocalizationManager> instance;
    return instance;
}

QLocalizationManager& QLocalizationManager::Instance() {
    if (QLocalizationManager* stored = Stored().Get()) return *stored;
    if (!Engine::Runtime::HasCurrent())
        throw std::logic_error("QLocalizationManager::Instance needs a running engine; create the Runtime first");
    Engine::World& world = Engine::Runtime::Current().GetWorld();
    if (QLocalizationManager* found = world.FindObjectOfType<QLocalizationManager>(true)) {
        Stored() = found;
        return *found;
    }
    Engine::GameObject* object = world.CreateObject("Auto_QLocalizationManager");
    world.MarkPersistent(object);
    QLocalizationManager& created = object->AddComponent<QLocalizationManager>();
    // These settings must stand before Init, which reads them to choose the language and the
    // resource to load.
    created.runtimeLanguageDefinition = true;
    created.resource = "Localization";
    Stored() = &created;
    created.Init();
    return created;
}

bool QLocalizationManager::IsAwake() { return Stored().IsAlive(); }

void QLocalizationManager::Awake() {
    // A second manager that wakes while the first is alive leaves the handle alone.
    if (!Stored().IsAlive()) Stored() = this;
}

void QLocalizationManager::OnDestroy() {
    if (Stored().Get() == this) Stored().Reset();
}

}  // namespace QTools
