/*
 * Moves a shown date-time towards its target in steps proportional to the gap, in either
 * direction.
 */
#include "game/util/SmoothTimeDateChanger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

bool SmoothTimeDateChanger::UpdateValue() { return UpdateValue(Engine::Runtime::Current().GetTime().DeltaTime()); }

bool SmoothTimeDateChanger::UpdateValue(float deltaTimeSec) {
    if (curValue == newValue) return false;
    auto gapSec = static_cast<float>(newValue.SecondsSince(curValue));
    float sign = gapSec > 0 ? 1.0f : -1.0f;
    // At 0.02 seconds a frame, a 60 second gap moves 1.2 seconds; a 30 second gap would move 0.6
    // and is raised to 1.
    float stepSec = sign * std::max(std::fabs(gapSec) * deltaTimeSec, 1.0f);
    curValue = curValue.AddSeconds(stepSec);
    // Without this snap the one-second minimum could step back and forth over a target half a
    // second away.
    if (std::fabs(newValue.SecondsSince(curValue)) < 2.0) curValue = newValue;
    return true;
}
