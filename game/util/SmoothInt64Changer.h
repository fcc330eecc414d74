#pragma once
#include <cstdint>

// A shown counter that closes a fifth of the gap per frame (at least 1) and lands exactly on the
// target. Owned by its viewer.
class SmoothInt64Changer {
public:
    int64_t CurValue() const { return curValue; }
    int64_t NewValue() const { return newValue; }

    void Init(int64_t value) { curValue = newValue = value; }
    void SetNewValue(int64_t value) { newValue = value; }
    // True when the shown value changed.
    bool UpdateValue();

private:
    int64_t curValue = 0;
    int64_t newValue = 0;
};
