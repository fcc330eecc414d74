/*
 * Advances a clock by a time step and reports through two optional callbacks, either of which may
 * be empty. UpdateTimer works only while IsStartTimer is set and _timerEnd is clear, so a newly
 * constructed clock stands still until its owner sets the flag or calls Init.
 */
#include "game/modes/shared/TimerBehaviour.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace Common::GameLogic::TimerSystem {

TimerBehaviour::TimerBehaviour(float timer, std::function<void(bool)> onTimerEndAction, std::function<void(float)> onTimerUpdatedAction,
                               bool isBackTimer)
    : _onTimerEndAction(std::move(onTimerEndAction)),
      _onTimerUpdatedAction(std::move(onTimerUpdatedAction)),
      _timer(timer),
      _isBackTimer(isBackTimer) {}

void TimerBehaviour::Init(float timer, bool isBackTimer, bool isStartTimer) {
    _timer = timer;
    _isBackTimer = isBackTimer;
    IsStartTimer = isStartTimer;
    _timerForward = 0;
    _timerEnd = false;
}

void TimerBehaviour::UpdateTimer() { UpdateTimer(Engine::Runtime::Current().GetTime().DeltaTime()); }

void TimerBehaviour::UpdateTimer(float deltaSec) {
    if (_timerEnd || !IsStartTimer) return;
    if (_isBackTimer) {
        // The end comes one call after the crossing: with 0.1 s left and steps of 0.25 s, one call
        // reports -0.15 and the next ends the clock and reports 0.
        if (_timer >= 0) {
            _timer -= deltaSec;
            if (_onTimerUpdatedAction) _onTimerUpdatedAction(_timer);
        } else {
            _timerEnd = true;
            if (_onTimerEndAction) _onTimerEndAction(true);
            if (_onTimerUpdatedAction) _onTimerUpdatedAction(0);
        }
        return;
    }
    // With a target of 1 s and steps of 0.25 s, four calls count to 1.0 and the fifth ends the
    // clock.
    if (std::fabs(_timerForward - _timer) > ForwardEndToleranceSec) {
        _timerForward += deltaSec;
        if (_onTimerUpdatedAction) _onTimerUpdatedAction(_timerForward);
    } else {
        _timerEnd = true;
        if (_onTimerEndAction) _onTimerEndAction(true);
        if (_onTimerUpdatedAction) _onTimerUpdatedAction(_timerForward);
    }
}

void TimerBehaviour::RemoveTimer(float time) {
    // Removing 3 from 10 s leaves 7 s on a countdown, while a count-up to 10 s now aims at 13 s.
    if (_isBackTimer) _timer -= time;
    else _timer += time;
}

void TimerBehaviour::TimeEnd() {
    if (_timerEnd) return;
    // Marked first, so an end callback that re-arms the clock (Init) keeps it running.
    _timerEnd = true;
    if (_onTimerEndAction) _onTimerEndAction(false);
}

}  // namespace Common::GameLogic::TimerSystem
