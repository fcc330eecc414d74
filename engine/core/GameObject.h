#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class Transform;
class RectTransform;
class World;

enum class TransformKind { Spatial, Rect };

// A node of the scene tree: name, active flag, layer, one Transform (a RectTransform for UI
// nodes), owned children and owned components. Objects are created through World (roots) or
// CreateChild, and destroyed only through World::Destroy, which defers to the frame's safe point.
class GameObject {
public:
    GameObject(World& world, std::string name, TransformKind kind);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    ObjectId Id() const { return _id; }
    World& GetWorld() const { return *_world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    void SetLayerRecursively(int layer);

    Transform& GetTransform() const { return *_transform; }
    RectTransform* GetRectTransform() const;  // null for spatial objects
    bool IsUi() const { return _kind == TransformKind::Rect; }

    GameObject* Parent() const { return _parent; }
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const { return _children.at(index).get(); }
    GameObject* CreateChild(std::string name, TransformKind kind = TransformKind::Spatial);
    GameObject* CreateUiChild(std::string name) { return CreateChild(std::move(name), TransformKind::Rect); }
    // Moves this object under a new parent (null: to the roots of its scene). Children are drawn
    // and hit-tested in sibling order, later on top.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const GameObject* ancestor) const;

    // Moves on whenever any object anywhere changes in a way that can change whether it (or a
    // descendant) is active in its hierarchy, queued for destruction or alive: activation,
    // reparenting, Destroy, destruction. While it stands still, such answers cached by a caller
    // still hold (the tween step checks owners once per change instead of every frame).
    static uint64_t HierarchyVersion() { return s_hierarchyVersion; }

    // "a/b/c": a path of child names below this object.
    GameObject* Find(std::string_view path) const;
    // Depth-first search of the whole subtree for a name.
    GameObject* FindDeep(std::string_view name) const;
    // Names from the root joined by "/".
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_destroyQueued)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T& RequireComponent() const {
        T* c = GetComponent<T>();
        if (!c) throw std::logic_error("GameObject '" + Path() + "' has no component of the requested type; add it when building the object");
        return *c;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : _components)
            if (!c->_destroyQueued)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (auto& child : _children)
            if (T* c = child->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t index) const { return _components.at(index).get(); }

    bool IsPersistent() const;
    bool IsDestroyQueued() const { return _destroyQueued; }

private:
    friend class World;
    friend class Component;

    static void NoteHierarchyChange() { ++s_hierarchyVersion; }
    static inline uint64_t s_hierarchyVersion = 1;
    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    std::unique_ptr<GameObject> DetachFromParent();

    World* _world;
    std::string _name;
    ObjectId _id;
    TransformKind _kind;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _persistent = false;
    bool _destroyQueued = false;
    int _layer = 0;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
};

}  // namespace Engine
