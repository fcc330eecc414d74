#pragma once
#include "engine/time/DateTime.h"

// A shown date-time that runs towards its target: gap x frame time per call, at least one second,
// landing on the target within two seconds. Owned by its viewer.
class SmoothTimeDateChanger {
public:
    const Engine::DateTime& CurValue() const { return curValue; }
    const Engine::DateTime& NewValue() const { return newValue; }

    void Init(const Engine::DateTime& value) { curValue = newValue = value; }
    void SetNewValue(const Engine::DateTime& value) { newValue = value; }
    bool UpdateValue();
    bool UpdateValue(float deltaTimeSec);

private:
    Engine::DateTime curValue;
    Engine::DateTime newValue;
};
