#pragma once

namespace Common::GameLogic::Flow {

// Something a mode's flow does once per scene load (start a game, leave, pay a level): the first
// Take answers true, every later one false, so a second tap, a back during a delay or a late
// callback cannot do it again.
class OneShot {
public:
    bool Take() {
        if (_taken) return false;
        _taken = true;
        return true;
    }
    bool IsTaken() const { return _taken; }

private:
    bool _taken = false;
};

}  // namespace Common::GameLogic::Flow
