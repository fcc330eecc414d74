/*
 * Keeps the registered scene builders and replaces the world's contents when another scene is
 * asked for. LoadScene and LoadSceneAsync only record a request; ApplyPending, called at the
 * frame's safe point, carries it out through Switch. A direct request goes ahead of a background
 * one, which keeps its frame count and waits for a later call.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

SceneManager::SceneManager(World& world) : _world(world) {}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    if (HasScene(name)) throw std::logic_error("Scene '" + name + "' is registered twice; give each scene one builder");
    _scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::HasScene(const std::string& name) const { return SceneIndex(name) >= 0; }

int SceneManager::SceneIndex(const std::string& name) const {
    for (size_t i = 0; i < _scenes.size(); ++i)
        if (_scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::SceneNameAt(int index) const {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(_scenes.size())) return none;
    return _scenes[static_cast<size_t>(index)].name;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw std::logic_error("LoadScene: no scene named '" + name + "' is registered");
    _pending = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) throw std::logic_error("LoadSceneAsync: no scene named '" + name + "' is registered");
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    if (_async) Log::Warning("LoadSceneAsync: a background load of '" + _async->_sceneName + "' was replaced by '" + name + "'");
    // Only one background load is tracked, so an operation replaced here stops progressing and
    // never reports IsDone.
    _async = op;
    _asyncFrames = 0;
    return op;
}

void SceneManager::ApplyPending() {
    if (!_pending.empty()) {
        // The request is emptied before Switch, so a LoadScene made by the builder or a
        // SceneLoaded listener stays queued for the next call.
        std::string name;
        name.swap(_pending);
        Switch(name);
        return;
    }
    if (!_async) return;
    ++_asyncFrames;
    // Gives 0.3, 0.6 and 0.9 on the first three calls, then stays at 0.9 while
    // AllowSceneActivation holds the switch back.
    _async->_progress = std::min(0.9f, 0.9f * static_cast<float>(_asyncFrames) / AsyncLoadFrames);
    if (_asyncFrames < AsyncLoadFrames || !_async->AllowSceneActivation) return;
    auto op = std::move(_async);
    _async.reset();
    Switch(op->_sceneName);
    op->_progress = 1.0f;
    op->_done = true;
}

void SceneManager::Switch(const std::string& name) {
    const int index = SceneIndex(name);
    _world.ApplyDestruction();
    _world.DestroySceneObjects();
    // Set before the builder runs, so code called from it already sees the new scene as active.
    _active = name;
    _scenes[static_cast<size_t>(index)].builder(_world);
    SceneLoaded.Invoke(name);
}

}  // namespace Engine
