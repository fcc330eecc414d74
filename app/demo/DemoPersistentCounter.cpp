/*
 * Subscribes to scene loads in Awake and gives the token back in OnDestroy.
 */
#include "app/demo/DemoPersistentCounter.h"

#include "engine/core/Runtime.h"

namespace App {

void DemoPersistentCounter::Awake() {
    _loaded = Engine::Runtime::Current().Scenes().SceneLoaded.Subscribe(Id(), [this](const std::string& name) { _scenesLoaded.push_back(name); });
}

void DemoPersistentCounter::OnDestroy() {
    // Without a current runtime there is no event to reach, so the unsubscribe is skipped.
    if (Engine::Runtime::HasCurrent()) Engine::Runtime::Current().Scenes().SceneLoaded.Unsubscribe(_loaded);
}

}  // namespace App
