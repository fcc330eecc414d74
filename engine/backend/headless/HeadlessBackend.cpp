/*
 * Drains what was injected since the last poll into the InputSystem, pointers before back presses,
 * and reports a pause change once.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/input/InputSystem.h"

namespace Engine {

void HeadlessBackend::PollEvents(InputSystem& input) {
    for (const PointerInput& p : _pending) input.Enqueue(p);
    _pending.clear();
    for (; _backRequests > 0; --_backRequests) input.EnqueueBack();
}

bool HeadlessBackend::TakePauseChange(bool& paused) {
    if (!_pauseChanged) return false;
    _pauseChanged = false;
    paused = _paused;
    return true;
}

}  // namespace Engine
