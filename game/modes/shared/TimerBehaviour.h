#pragma once
#include <functional>

namespace Common::GameLogic::TimerSystem {

// A countdown or count-up clock that its owner advances once per frame (UpdateTimer) while its
// mode is playing. It runs on game time, so it stands still while the time scale is 0.
//
// Countdown: the value goes down by each frame's time and is reported after every advance; the
// clock ends on the first advance after the value went below zero (end callback with true, then
// the update callback with 0). Count-up: the counted time goes up and is reported; the clock ends
// on the first advance after it came within 0.05 s of the target (end callback with true, then
// the update callback with the counted time). A count-up toward the lowest float never ends.
// An ended clock does nothing until Init re-arms it; the end callback runs once per arming.
class TimerBehaviour {
public:
    static constexpr float ForwardEndToleranceSec = 0.05f;

    TimerBehaviour(float timer, std::function<void(bool)> onTimerEndAction, std::function<void(float)> onTimerUpdatedAction,
                   bool isBackTimer);

    // Re-arms the clock with a new time (countdown) or target (count-up); the callbacks stay.
    void Init(float timer, bool isBackTimer, bool isStartTimer);
    // Advances by the current frame's game time.
    void UpdateTimer();
    // Advances by the given game time (UpdateTimer passes the frame's).
    void UpdateTimer(float deltaSec);
    // Countdown: a penalty (less time left). Count-up: a later target.
    void RemoveTimer(float time);
    // Ends the clock from outside: the end callback hears false. Does nothing on an ended clock.
    void TimeEnd();

    // The time left (countdown) or the time counted (count-up).
    float GetTime() const { return _isBackTimer ? _timer : _timerForward; }
    bool IsTimerEnd() const { return _timerEnd; }
    bool IsBackTimer() const { return _isBackTimer; }

    bool IsStartTimer = false;

private:
    std::function<void(bool)> _onTimerEndAction;
    std::function<void(float)> _onTimerUpdatedAction;
    float _timer;
    float _timerForward = 0;
    bool _timerEnd = false;
    bool _isBackTimer;
};

}  // namespace Common::GameLogic::TimerSystem
