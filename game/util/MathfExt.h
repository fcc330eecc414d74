#pragma once

// Rounding to a step. `round` is a positive whole step; the integer results truncate the float
// result to a 32-bit integer (saturating at the ends of its range). Halves round to even.
class MathfExt {
public:
    static int RoundBy(float value, int round);
    static float RoundFloatBy(float value, int round);
    static int CeilBy(float value, int round);
    static float CeilFloatBy(float value, int round);
    static int FloorBy(float value, int round);
};
