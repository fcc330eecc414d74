#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class World;

// Progress of a background scene load. Progress climbs to 0.9 while the scene "loads" and
// reaches 1 once the scene has been built at the frame's safe point.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation = true;

private:
    friend class SceneManager;
    float _progress = 0;
    bool _done = false;
    std::string _sceneName;
};

// Scenes are built by registered code. Loading replaces every non-persistent object; the switch
// happens at the frame's safe point, never in the middle of an update, and SceneLoaded runs
// right after the new scene's objects exist.
class SceneManager {
public:
    using SceneBuilder = std::function<void(World&)>;
    // Frames a background load takes before the switch; a real device spends them reading assets.
    static constexpr int AsyncLoadFrames = 3;

    explicit SceneManager(World& world);

    // Registration order is the app's scene order (index 0 first).
    void Register(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    int SceneIndex(const std::string& name) const;
    const std::string& SceneNameAt(int index) const;
    int SceneCount() const { return static_cast<int>(_scenes.size()); }

    // Queue a switch for the next safe point. An unknown name is a programmer error.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return _active; }
    int ActiveSceneIndex() const { return SceneIndex(_active); }
    bool HasPendingLoad() const { return !_pending.empty() || static_cast<bool>(_async); }

    // The frame loop's safe point.
    void ApplyPending();

    Event<const std::string&> SceneLoaded;

private:
    void Switch(const std::string& name);
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    World& _world;
    std::vector<Entry> _scenes;
    std::string _active;
    std::string _pending;
    std::shared_ptr<AsyncOperation> _async;
    int _asyncFrames = 0;
};

}  // namespace Engine
