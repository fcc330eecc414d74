/*
 * Tallies what the demo spheres report and turns the totals into JSON. Start sets off the delayed
 * flag and the endless frame counter; Press and Click come from the spheres and throw for an index
 * outside the row, and State copies the current totals.
 */
#include "app/demo/DemoBoard.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"

namespace App {

void DemoBoard::Start() {
    _flagCall = AfterRealSeconds(FlagDelaySec, [this] { _delayedFlag = true; });
    StartRoutine(CountFrames());
}

Engine::Task<void> DemoBoard::CountFrames() {
    for (;;) {
        co_await Engine::NextFrame();
        ++_routineFrames;
    }
}

void DemoBoard::Press(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _pressedFlags.size())
        throw std::logic_error("DemoBoard::Press: sphere " + std::to_string(index) + " is not on the board");
    ++_presses;
    // Repeats raise _presses but not the order: presses 2, 0, 2 give _presses 3 and _pressedOrder
    // [2, 0].
    if (!_pressedFlags[static_cast<size_t>(index)]) {
        _pressedFlags[static_cast<size_t>(index)] = true;
        _pressedOrder.push_back(index);
    }
}

void DemoBoard::Click(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _pressedFlags.size())
        throw std::logic_error("DemoBoard::Click: sphere " + std::to_string(index) + " is not on the board");
    ++_clicks;
}

nlohmann::json DemoBoard::State() const {
    return nlohmann::json{{"pressed", _pressedOrder},
                          {"presses", _presses},
                          {"clicks", _clicks},
                          {"delayedFlag", _delayedFlag},
                          {"routineFrames", _routineFrames}};
}

}  // namespace App
