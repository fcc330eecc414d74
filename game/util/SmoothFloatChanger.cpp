/*
 * Eases a shown number towards its target, either by a fixed share per call or by a share that
 * grows with frame time.
 */
#include "game/util/SmoothFloatChanger.h"

#include <cmath>

#include "engine/core/Runtime.h"

bool SmoothFloatChanger::UpdateValue() {
    float gap = newValue - curValue;
    if (!(std::fabs(gap) > 0.01f)) return false;
    curValue += gap / 15.0f;
    return true;
}

bool SmoothFloatChanger::UpdateValue(float speed) {
    return UpdateValue(speed, Engine::Runtime::Current().GetTime().DeltaTime());
}

bool SmoothFloatChanger::UpdateValue(float speed, float deltaTimeSec) {
    if (curValue == newValue) return false;
    // With speed 5 and a 0.02 second frame, a tenth of the gap closes.
    curValue += (newValue - curValue) * deltaTimeSec * speed;
    return true;
}
