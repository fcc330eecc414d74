#pragma once

// A shown value that runs towards its target over frames (bars, fill amounts). Owned by its viewer.
class SmoothFloatChanger {
public:
    float CurValue() const { return curValue; }
    float NewValue() const { return newValue; }

    // Jumps: both values set, no animation.
    void Init(float value) { curValue = newValue = value; }
    void SetNewValue(float value) { newValue = value; }
    // One fifteenth of the gap per call; false (and no change) within 0.01 of the target, which is
    // therefore never reached exactly.
    bool UpdateValue();
    // gap x frame time (scaled seconds) x speed per call; false only when already at the target.
    bool UpdateValue(float speed);
    // The same with the frame time given.
    bool UpdateValue(float speed, float deltaTimeSec);

private:
    float curValue = 0;
    float newValue = 0;
};
