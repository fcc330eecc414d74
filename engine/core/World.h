#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

// Owns every loaded object: the roots of the current scene and the persistent roots that
// survive scene loads. Keeps the update list, applies deferred destruction at the frame's safe
// point and answers type queries over loaded objects.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* CreateObject(std::string name, TransformKind kind = TransformKind::Spatial);
    GameObject* CreateUiObject(std::string name) { return CreateObject(std::move(name), TransformKind::Rect); }

    // Queues destruction for the frame's safe point; the object stays valid until then but
    // takes no more updates once its destruction has been applied.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Applies queued destruction now (the frame loop's safe point calls this).
    void ApplyDestruction();
    // Destroys at once; only for the safe point and for teardown.
    void DestroyImmediate(GameObject* object);

    // Keeps a root object across scene loads (a child is moved to the roots first).
    void MarkPersistent(GameObject* object);
    // Destroys every root that is not persistent (scene unload).
    void DestroySceneObjects();
    void DestroyAll();

    size_t RootCount() const { return _roots.size(); }
    GameObject* Root(size_t index) const { return _roots.at(index).get(); }
    // A root by name, else the first active object anywhere with that name.
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    // "root/child/leaf" from a root.
    GameObject* FindByPath(std::string_view path) const;
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive = true) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : _roots)
            if (T* c = root->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : _roots) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();

    Vector2 CanvasSize() const { return _canvasSize; }
    void SetCanvasSize(Vector2 size) { _canvasSize = size; }

    // Told about every object leaving the active hierarchy or being destroyed, so that routines,
    // tweens and delayed calls owned by it stop with it.
    using DeactivationHook = std::function<void(GameObject&)>;
    void AddDeactivationHook(DeactivationHook hook) { _deactivationHooks.push_back(std::move(hook)); }

    size_t ObjectCount() const { return _objectCount; }

private:
    friend class GameObject;
    friend class Component;
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    void InsertRoot(std::unique_ptr<GameObject> object, size_t index);
    int RootIndex(const GameObject* object) const;
    void Register(Component* component);
    void Unregister(Component* component);
    void NotifyDeactivated(GameObject& object);
    void TearDown(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _updateList;
    std::vector<Component*> _pendingStart;
    std::vector<ObjectId> _destroyObjects;
    std::vector<ObjectId> _destroyComponents;
    std::vector<DeactivationHook> _deactivationHooks;
    bool _updateListHasHoles = false;
    int _iterating = 0;
    size_t _objectCount = 0;
    Vector2 _canvasSize{720.0f, 1280.0f};
};

}  // namespace Engine
