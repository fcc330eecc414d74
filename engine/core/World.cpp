/*
 * Owns the root objects and drives their components' Start, Update and LateUpdate calls. Destroy
 * only queues ids; ApplyDestruction later resolves them and does the teardown, while
 * DestroyImmediate acts at once. Hooks may change the world during any of these passes, so loops
 * go by index, and unregistered components leave null holes in the update list until RunLateUpdate
 * closes them.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Engine {

World::World() {
    _updateList.reserve(256);
    _pendingStart.reserve(64);
    _destroyObjects.reserve(64);
    _destroyComponents.reserve(16);
}

// Tearing down in the destructor body means the lists and deactivation hooks still exist while
// component hooks run.
World::~World() { DestroyAll(); }

GameObject* World::CreateObject(std::string name, TransformKind kind) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), kind);
    GameObject* raw = object.get();
    AddRoot(std::move(object));
    // Done once the object is among the roots, so code run by the activation finds it in the
    // world.
    raw->RefreshActiveInHierarchy(true);
    return raw;
}

void World::AddRoot(std::unique_ptr<GameObject> object) { _roots.push_back(std::move(object)); }

// Hands ownership to the caller and keeps the order of the other roots; null when the object is
// not a root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& p) { return p.get() == object; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

void World::InsertRoot(std::unique_ptr<GameObject> object, size_t index) {
    // An index past the end appends: 9 with three roots becomes 3.
    index = std::min(index, _roots.size());
    _roots.insert(_roots.begin() + static_cast<long>(index), std::move(object));
}

int World::RootIndex(const GameObject* object) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == object) return static_cast<int>(i);
    return -1;
}

// The flag makes a second call do nothing and hides the object from the find methods before it is
// really gone. An id is queued rather than a pointer, so the object can be looked up again when
// its turn comes.
void World::Destroy(GameObject* object) {
    if (!object || object->_destroyQueued) return;
    object->_destroyQueued = true;
    GameObject::NoteHierarchyChange();
    _destroyObjects.push_back(object->Id());
}

void World::Destroy(Component* component) {
    if (!component || component->_destroyQueued) return;
    if (component == &component->Owner().GetTransform())
        throw std::logic_error("A Transform cannot be destroyed on its own; destroy its GameObject instead");
    component->_destroyQueued = true;
    _destroyComponents.push_back(component->Id());
}

void World::ApplyDestruction() {
    // Hooks run here may queue more destruction; keep going until the queues are empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Components go before objects, last queued first. Each id is popped before its hooks run,
        // because those may push onto the same vectors.
        while (!_destroyComponents.empty()) {
            const ObjectId id = _destroyComponents.back();
            _destroyComponents.pop_back();
            auto* c = static_cast<Component*>(HandleTable::Resolve(id));
            if (!c) continue;
            GameObject& owner = c->Owner();
            if (c->_enabledCalled) {
                // Cleared and unregistered before the hook, so the component already counts as
                // disabled inside OnDisable.
                c->_enabledCalled = false;
                Unregister(c);
                c->OnDisable();
            }
            if (c->_awoken) c->OnDestroy();
            // Repeated because a hook may have registered the component again, and the erase below
            // must not leave its pointer in the update list.
            Unregister(c);
            auto it = std::find_if(owner._components.begin(), owner._components.end(),
                                   [&](auto& p) { return p.get() == c; });
            if (it != owner._components.end()) owner._components.erase(it);
        }
        if (!_destroyObjects.empty()) {
            const ObjectId id = _destroyObjects.back();
            _destroyObjects.pop_back();
            if (auto* o = static_cast<GameObject*>(HandleTable::Resolve(id))) DestroyImmediate(o);
        }
    }
}

// Children are torn down before the object's own components. OnDestroy goes only to components
// that were awoken, and not to the Transform. Nothing is freed here; DestroyImmediate does that
// afterwards.
void World::TearDown(GameObject& object) {
    object._destroyQueued = true;
    GameObject::NoteHierarchyChange();
    for (size_t i = 0; i < object._children.size(); ++i) TearDown(*object._children[i]);
    for (auto& c : object._components) {
        if (c->_awoken && c.get() != object._transform) c->OnDestroy();
        Unregister(c.get());
        c->_destroyQueued = true;
    }
    NotifyDeactivated(object);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    const ObjectId id = object->Id();
    object->_destroyQueued = true;
    GameObject::NoteHierarchyChange();
    // First leave the active hierarchy (OnDisable, routines and tweens stop), then OnDestroy.
    if (object->_activeInHierarchy) {
        object->_activeInHierarchy = true;
        object->RefreshActiveInHierarchy(false);
    }
    // The hooks run by the deactivation may have destroyed this object already, so the id is
    // resolved again before the pointer is used.
    if (!HandleTable::Resolve(id)) return;
    TearDown(*object);
    // Ownership is taken from the parent or root list first, so the subtree is freed when nothing
    // in the hierarchy holds it.
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
    owned.reset();
}

// DestroySceneObjects looks at the flag on roots only, so a child has to become a root to survive
// a scene switch. Its own children stay with it.
void World::MarkPersistent(GameObject* object) {
    if (!object) return;
    if (object->Parent()) object->SetParent(nullptr, true);
    object->_persistent = true;
}

void World::DestroySceneObjects() {
    for (size_t i = _roots.size(); i-- > 0;) {
        // Hooks may remove several roots at once, so the index is checked again after each
        // destruction.
        if (i >= _roots.size()) continue;
        if (!_roots[i]->_persistent) DestroyImmediate(_roots[i].get());
    }
}

// Takes persistent objects as well, and repeats until hooks leave no new roots. Ids still queued
// after that are dropped.
void World::DestroyAll() {
    while (!_roots.empty()) DestroyImmediate(_roots.back().get());
    _destroyObjects.clear();
    _destroyComponents.clear();
}

// Roots are tried first, so a matching root wins over a deeper match under an earlier root. The
// walk after that cannot stop early; the check on found keeps its first match.
GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
    for (auto& root : _roots)
        if (root->Name() == name && !root->_destroyQueued && (includeInactive || root->ActiveInHierarchy())) return root.get();
    GameObject* found = nullptr;
    std::function<void(GameObject&)> visit;
    ForEachObject(
        [&](GameObject& o) {
            if (!found && o.Name() == name && !o._destroyQueued && (includeInactive || o.ActiveInHierarchy())) found = &o;
        },
        includeInactive);
    return found;
}

// For "A/B/C", each root named A is asked to find "B/C" until one succeeds, so several roots may
// share a name. A path without a slash gives the first such root. Inactive roots match too.
GameObject* World::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() != rootName || root->_destroyQueued) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Skipping an inactive object skips its whole subtree.
        if (!includeInactive && !o.ActiveInHierarchy()) return;
        visit(o);
        for (size_t i = 0; i < o.ChildCount(); ++i) walk(*o.Child(i));
    };
    for (size_t i = 0; i < _roots.size(); ++i) walk(*_roots[i]);
}

// _updateSlot is the component's index in _updateList, or -1 when it is not listed, which makes a
// repeated call harmless. A component that has started before gets no second Start when it is
// registered again.
void World::Register(Component* component) {
    if (!component->TakesUpdates() || component->_updateSlot >= 0) return;
    component->_updateSlot = static_cast<int>(_updateList.size());
    _updateList.push_back(component);
    if (!component->_started) _pendingStart.push_back(component);
}

void World::Unregister(Component* component) {
    if (component->_updateSlot >= 0) {
        // The slot is set to null instead of erased, so the indices of other components and of a
        // running update loop stay valid.
        _updateList[static_cast<size_t>(component->_updateSlot)] = nullptr;
        component->_updateSlot = -1;
        _updateListHasHoles = true;
    }
    for (auto& pending : _pendingStart)
        if (pending == component) pending = nullptr;
}

void World::NotifyDeactivated(GameObject& object) {
    for (auto& hook : _deactivationHooks) hook(object);
}

void World::RunStarts() {
    // Start may enable more components; they join this pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so the component counts as started even while its own Start runs.
        c->_started = true;
        c->Start();
    }
    _pendingStart.clear();
}

void World::RunUpdate() {
    ++_iterating;
    // The count is fixed up front, so components registered during the pass wait for a later one.
    const size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        if (c && c->_started) c->Update();
    }
    --_iterating;
}

void World::RunLateUpdate() {
    ++_iterating;
    const size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        if (c && c->_started) c->LateUpdate();
    }
    --_iterating;
    // Closes the holes in order and renumbers the slots: [A, null, C] becomes [A, C] with C at
    // slot 1. It waits until no pass is running, since moving entries under an outer loop would
    // make it skip some.
    if (_updateListHasHoles && _iterating == 0) {
        size_t out = 0;
        for (size_t i = 0; i < _updateList.size(); ++i) {
            if (!_updateList[i]) continue;
            _updateList[i]->_updateSlot = static_cast<int>(out);
            _updateList[out++] = _updateList[i];
        }
        _updateList.resize(out);
        _updateListHasHoles = false;
    }
}

}  // namespace Engine
