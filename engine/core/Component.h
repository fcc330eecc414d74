#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace Engine {

class GameObject;
class Transform;
class World;
struct RoutineHandle;
struct DelayedCallHandle;
template <class T>
class Task;

// Behaviour attached to a GameObject. Lifecycle, in order: Awake (once, when the object is first
// active), OnEnable, Start (once, before the first Update), Update and LateUpdate every frame
// while enabled and active in the hierarchy, OnDisable, OnDestroy. Destruction is deferred to the
// frame's safe point, so a component is never freed while any of its hooks run.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    ObjectId Id() const { return _id; }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy: Update runs, routines may start.
    bool IsActiveAndEnabled() const;

    // Routines belong to their component: destroying the component or taking its object out of
    // the active hierarchy stops them; disabling the component alone does not. Starting runs the
    // routine at once up to its first wait.
    RoutineHandle StartRoutine(Task<void> routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls belong to their component exactly as its routines do: `action` runs once on
    // a later frame's routine step, unless the component has been destroyed or its object has left
    // the active hierarchy by then (a dropped call never runs). So an action may use `this`.
    // After counts game time (it stands still at time scale 0), AfterRealSeconds real time (it
    // runs on while the game is paused), AfterFrames whole frames (at least one).
    DelayedCallHandle After(double seconds, std::function<void()> action);
    DelayedCallHandle AfterRealSeconds(double seconds, std::function<void()> action);
    DelayedCallHandle AfterFrames(int frames, std::function<void()> action);
    void CancelDelayedCall(DelayedCallHandle& handle);
    void CancelAllDelayedCalls();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Transforms are components but take no part in the update list.
    virtual bool TakesUpdates() const { return true; }

private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    ObjectId _id;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroyQueued = false;
    int _updateSlot = -1;
};

}  // namespace Engine
