/*
 * Turns the seeded engine's output into bounded values; an empty or reversed range returns its
 * minimum without advancing the engine.
 */
#include "engine/core/Random.h"

namespace Engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_engine);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The shift leaves 53 bits, and scaling by 1 / (2^53 - 1) lets the result reach exactly 1.
    const double unit = static_cast<double>(_engine() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace Engine
