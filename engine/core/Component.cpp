/*
 * Connects a component to the engine around it. Construction takes an id from the handle table and
 * destruction gives it back; in between, enabling registers the component with its world, while
 * routines and delayed calls go to the scheduler of the current runtime. The scheduler gets the
 * component as owner, so stopping them all takes no more than the component's id.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Component::Component() : _id(HandleTable::Allocate(this)) {}

Component::~Component() { HandleTable::Release(_id); }

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }
World& Component::GetWorld() const { return _gameObject->GetWorld(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyQueued && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without an active object, or before Awake, just the flag is stored;
    // GameObject::ActivateComponents reads it once the object turns active.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken) return;
    World& world = GetWorld();
    if (enabled && !_enabledCalled) {
        // Set before the hook runs, so an OnEnable that disables the component again still gets
        // its matching OnDisable.
        _enabledCalled = true;
        world.Register(this);
        OnEnable();
    } else if (!enabled && _enabledCalled) {
        _enabledCalled = false;
        world.Unregister(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Task<void> routine) { return Runtime::Current().Routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
    Runtime::Current().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Runtime::Current().Routines().StopOwnedBy(_id); }

}  // namespace Engine

namespace Engine {

DelayedCallHandle Component::After(double seconds, std::function<void()> action) {
    return Runtime::Current().Routines().DelayCall(*this, DelayClock::GameTime, seconds, std::move(action));
}

DelayedCallHandle Component::AfterRealSeconds(double seconds, std::function<void()> action) {
    return Runtime::Current().Routines().DelayCall(*this, DelayClock::RealTime, seconds, std::move(action));
}

DelayedCallHandle Component::AfterFrames(int frames, std::function<void()> action) {
    return Runtime::Current().Routines().DelayCall(*this, DelayClock::Frames, frames, std::move(action));
}

void Component::CancelDelayedCall(DelayedCallHandle& handle) {
    Runtime::Current().Routines().Cancel(handle);
    handle = {};
}

void Component::CancelAllDelayedCalls() { Runtime::Current().Routines().CancelOwnedBy(_id); }

}  // namespace Engine
