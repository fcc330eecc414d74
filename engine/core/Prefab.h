#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

// A template object. The engine builds objects by code, so a template is a named builder that
// fills in a fresh root object: its components, children and their settings.
//
// Identity: every Prefab made by the constructor gets a new id (a process-wide counter, never 0).
// Copies of a Prefab value share that id: they are the same template, so a pool can keep a
// Prefab by value and still tell which template a copy came from. A default-made Prefab is empty
// (id 0) and cannot be instantiated.
//
// Instantiate:
//   1. creates the root (spatial or UI, as the Prefab says) while it is still detached from the
//      live hierarchy, adds a PrefabInstance carrying the prefab id, and runs the builder, so no
//      component of the copy wakes before the whole copy exists;
//   2. places it at the given world position and world rotation (scale stays as the builder left
//      it), then moves it under `parent` (null: a root of the current Runtime's world), where its
//      components wake (Awake, OnEnable) already in place if the root ends up active.
// The copy keeps the active flag the builder gave its root (a builder may make a hidden copy).
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    // build may be empty: the copy is then a bare named root.
    Prefab(std::string name, Builder build, TransformKind kind = TransformKind::Spatial);

    GameObject* Instantiate(GameObject* parent, Vector3 position = Vector3(0.0f), Quaternion rotation = Quaternion(1, 0, 0, 0)) const;

    uint64_t Id() const { return _id; }
    bool IsValid() const { return _id != 0; }
    const std::string& Name() const { return _name; }
    TransformKind Kind() const { return _kind; }

    // The copy (or any object inside it) was made from this template.
    bool IsSourceOf(const GameObject& object) const;
    // The id of the template the object's copy came from (searching up to the copy's root), or 0.
    static uint64_t SourceIdOf(const GameObject& object);

    friend bool operator==(const Prefab& a, const Prefab& b) { return a._id == b._id; }

private:
    std::string _name;
    Builder _build;
    TransformKind _kind = TransformKind::Spatial;
    uint64_t _id = 0;
};

}  // namespace Engine
