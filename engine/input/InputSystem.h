#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/PointerInput.h"

namespace Engine {

class World;

// Queues raw input from the backend and dispatches it in the frame's input step: UI first, then
// rays into the 3D scene, then the back action.
class InputSystem {
public:
    explicit InputSystem(World& world);
    void Enqueue(const PointerInput& input);
    void EnqueueBack();
    void Dispatch();

    Event<> BackAction;

private:
    World& _world;
    std::vector<PointerInput> _queue;
    int _backRequests = 0;
};

}  // namespace Engine
