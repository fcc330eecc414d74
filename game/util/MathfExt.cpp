/*
 * Rounds floats to a grid after checking the step. The integer methods divide by the step, round
 * and multiply back, so results are multiples of it. The float methods multiply first and divide
 * last, so their grid is 1/round.
 */
#include "game/util/MathfExt.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {
// Rejects zero, which would divide by zero, and negative steps, which would swap the directions of
// ceiling and floor.
void RequireStep(int round, const char* operation) {
    if (round <= 0)
        throw std::logic_error(std::string("MathfExt::") + operation + ": the step must be a positive integer, got " +
                               std::to_string(round));
}

int Truncate(float value) {
    if (!(value == value)) return 0;
    // The bound is 2^31 because the largest int has no exact float form; casting a value at or
    // above it would be undefined.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Nearest integer, halves to even, independent of the current rounding mode.
float RoundHalfEven(float value) {
    float floor = std::floor(value);
    float diff = value - floor;
    if (diff > 0.5f) return floor + 1.0f;
    if (diff < 0.5f) return floor;
    // Exactly halfway, the even neighbour wins: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}
}  // namespace

int MathfExt::RoundBy(float value, int round) {
    RequireStep(round, "RoundBy");
    auto step = static_cast<float>(round);
    // For example 12.5 by 5 is 2.5 steps, which rounds to 2 and returns 10.
    return Truncate(RoundHalfEven(value / step) * step);
}

float MathfExt::RoundFloatBy(float value, int round) {
    RequireStep(round, "RoundFloatBy");
    auto step = static_cast<float>(round);
    // For example 0.3 with round 4 becomes 1.2, then 1, and returns 0.25.
    return RoundHalfEven(value * step) / step;
}

int MathfExt::CeilBy(float value, int round) {
    RequireStep(round, "CeilBy");
    auto step = static_cast<float>(round);
    return Truncate(std::ceil(value / step) * step);
}

float MathfExt::CeilFloatBy(float value, int round) {
    RequireStep(round, "CeilFloatBy");
    auto step = static_cast<float>(round);
    return std::ceil(value * step) / step;
}

int MathfExt::FloorBy(float value, int round) {
    RequireStep(round, "FloorBy");
    auto step = static_cast<float>(round);
    // Floors towards minus infinity: -1 by 5 returns -5, not 0.
    return Truncate(std::floor(value / step) * step);
}
