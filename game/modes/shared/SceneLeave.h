#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/modes/shared/OneShot.h"

namespace Common::GameLogic::Flow {

// The way out of a mode scene, which ends in a scene reload: the first leave of a scene load
// wins, so a second back press (or the back of another screen on the way out) neither pays nor
// schedules anything again.
class SceneLeave {
public:
    // Runs `leaveSteps` at once (pay, hide), then `reload` `delaySec` of real time later as a
    // delayed call of `flow`. False, doing nothing, when a leave has begun already.
    bool After(Engine::Component& flow, double delaySec, const std::function<void()>& leaveSteps, std::function<void()> reload) {
        if (!_leave.Take()) return false;
        if (leaveSteps) leaveSteps();
        flow.AfterRealSeconds(delaySec, std::move(reload));
        return true;
    }
    // The same without a delay.
    bool Now(const std::function<void()>& reload) {
        if (!_leave.Take()) return false;
        if (reload) reload();
        return true;
    }
    bool IsLeaving() const { return _leave.IsTaken(); }

private:
    OneShot _leave;
};

}  // namespace Common::GameLogic::Flow
