/*
 * Keeps the scene tree and the active state that drives component hooks. A parent owns its
 * children through unique pointers and the world owns the roots, so moving an object means handing
 * its pointer from one list to another. CreateChild, SetActive and SetParent end in
 * RefreshActiveInHierarchy, which recomputes the effective flag and walks down the tree, running
 * Awake, OnEnable or OnDisable where needed. Changes to who is active or alive also move the
 * shared hierarchy version on, which tells callers to drop cached answers.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name, TransformKind kind)
    : _world(&world), _name(std::move(name)), _id(HandleTable::Allocate(this)), _kind(kind) {
    std::unique_ptr<Transform> transform;
    if (kind == TransformKind::Rect) transform = std::make_unique<RectTransform>();
    else transform = std::make_unique<Transform>();
    // The transform is put in by hand as the first component, without AttachComponent; marking it
    // awoken keeps ActivateComponents from calling its Awake.
    transform->_gameObject = this;
    transform->_awoken = true;
    _transform = transform.get();
    _components.push_back(std::move(transform));
    ++_world->_objectCount;
}

GameObject::~GameObject() {
    NoteHierarchyChange();
    // Children go before this object's own components, and the id is released last, so it still
    // resolves while component destructors run.
    _children.clear();
    _components.clear();
    HandleTable::Release(_id);
    --_world->_objectCount;
}

RectTransform* GameObject::GetRectTransform() const {
    return _kind == TransformKind::Rect ? static_cast<RectTransform*>(_transform) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (auto& child : _children) child->SetLayerRecursively(layer);
}

// An object is active when its parent is, its own flag is set and it is not queued for
// destruction. An unchanged result ends the walk: under an inactive parent, SetActive(true) stores
// the flag but runs no hooks, since the result stays false. Turning on runs from parent to child,
// turning off from child to parent.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool nowActive = parentActive && _activeSelf && !_destroyQueued;
    if (nowActive == _activeInHierarchy) return;
    _activeInHierarchy = nowActive;
    NoteHierarchyChange();
    if (nowActive) {
        ActivateComponents();
        // Hooks may add or remove children; walk by index and re-check the bound.
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy(_activeInHierarchy);
    } else {
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy(false);
        DeactivateComponents();
        _world->NotifyDeactivated(*this);
    }
}

void GameObject::ActivateComponents() {
    for (size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
        Component* c = _components[i].get();
        if (c->_destroyQueued) continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        // Awake may have disabled the component or deactivated the object, so both are checked
        // again.
        if (c->_enabled && !c->_enabledCalled && _activeInHierarchy) {
            c->_enabledCalled = true;
            _world->Register(c);
            c->OnEnable();
        }
    }
}

void GameObject::DeactivateComponents() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Tests _enabledCalled rather than _enabled, so OnDisable runs just for components that
        // are owed one.
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            _world->Unregister(c);
            c->OnDisable();
        }
    }
}

// The owner and the list entry are in place before Awake, so the hook can reach its object and
// siblings. On an inactive object no hook runs now; ActivateComponents catches up later.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        c->_awoken = true;
        c->Awake();
        if (c->_enabled && !c->_enabledCalled && _activeInHierarchy && !c->_destroyQueued) {
            c->_enabledCalled = true;
            _world->Register(c);
            c->OnEnable();
        }
    }
}

GameObject* GameObject::CreateChild(std::string name, TransformKind kind) {
    auto child = std::make_unique<GameObject>(*_world, std::move(name), kind);
    GameObject* raw = child.get();
    raw->_parent = this;
    raw->_layer = _layer;
    _children.push_back(std::move(child));
    // A new object starts inactive, so this switches it on if the parent is active.
    raw->RefreshActiveInHierarchy(_activeInHierarchy);
    return raw;
}

// Hands ownership to the caller, which must store the pointer: letting it go would destroy the
// object and its subtree.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!_parent) return _world->TakeRoot(this);
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    NoteHierarchyChange();
    return self;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Parents own their children, so a cycle would leave objects owning each other. In a/b/c,
    // moving a under c throws.
    if (parent == this || (parent && parent->IsChildOf(this)))
        throw std::logic_error("SetParent: '" + Path() + "' cannot become a child of itself or of its own descendant");
    // Read before the move, while the old parent still applies. Scale is not restored afterwards.
    const Vector3 worldPosition = _transform->Position();
    const Quaternion worldRotation = _transform->Rotation();
    std::unique_ptr<GameObject> self = DetachFromParent();
    NoteHierarchyChange();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        _world->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        _transform->SetPosition(worldPosition);
        _transform->SetRotation(worldRotation);
    }
    // Comes last, so hooks see the object in its new place with its final position and rotation.
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

int GameObject::SiblingIndex() const {
    if (!_parent) return _world->RootIndex(this);
    auto& siblings = _parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) {
        auto self = _world->TakeRoot(this);
        _world->InsertRoot(std::move(self), static_cast<size_t>(std::max(index, 0)));
        return;
    }
    auto& siblings = _parent->_children;
    const int current = SiblingIndex();
    // The target is the final position, as the insert follows the erase: in A B C D, moving A to 2
    // leaves B C D, then gives B C A D. The huge index from SetAsLastSibling is clamped to the
    // last slot.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target) return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

// Each round takes one name up to the next slash: "arm/hand" looks for "arm" here, then "hand"
// below it. The first match not queued for destruction wins, with no return to a sibling of the
// same name, and an empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : node->_children)
            if (child->_name == part && !child->_destroyQueued) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (auto& child : _children) {
        if (child->_destroyQueued) continue;
        if (child->_name == name) return child.get();
        if (GameObject* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    if (!_parent) return _name;
    return _parent->Path() + "/" + _name;
}

// The root's flag decides for the whole tree; one set on a lower object is ignored.
bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    return root->_persistent;
}

}  // namespace Engine
