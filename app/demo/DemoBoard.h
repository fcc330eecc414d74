#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"

namespace App {

// The demo scene's bookkeeping: which spheres were pressed (in order), how many presses and
// clicks arrived, a flag raised by a delayed call one real second after start, and the frames
// counted by a routine. Everything it starts is owned by its object and ends with the scene.
class DemoBoard : public Engine::Component {
public:
    static constexpr double FlagDelaySec = 1.0;

    explicit DemoBoard(int bubbleCount) : _pressedFlags(static_cast<size_t>(bubbleCount), false) {}

    void Start() override;

    void Press(int index);
    void Click(int index);

    const std::vector<int>& PressedOrder() const { return _pressedOrder; }
    int Presses() const { return _presses; }
    int Clicks() const { return _clicks; }
    bool DelayedFlag() const { return _delayedFlag; }
    int RoutineFrames() const { return _routineFrames; }
    nlohmann::json State() const;

private:
    Engine::Task<void> CountFrames();

    std::vector<bool> _pressedFlags;
    std::vector<int> _pressedOrder;  // first press of each sphere
    int _presses = 0;
    int _clicks = 0;
    int _routineFrames = 0;
    bool _delayedFlag = false;
    Engine::DelayedCallHandle _flagCall;
};

}  // namespace App
