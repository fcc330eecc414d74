#include "engine/input/InputSystem.h"

namespace Engine {

InputSystem::InputSystem(World& world) : _world(world) { _queue.reserve(64); }
void InputSystem::Enqueue(const PointerInput& input) { _queue.push_back(input); }
void InputSystem::EnqueueBack() { ++_backRequests; }
void InputSystem::Dispatch() {
    _queue.clear();
    for (; _backRequests > 0; --_backRequests) BackAction.Invoke();
}

}  // namespace Engine
