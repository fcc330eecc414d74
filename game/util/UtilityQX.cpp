/*
 * Picks a weighted random entry: the weights are scaled to percentages, summed into running
 * offsets, and the first offset that reaches the draw wins. The draw comes from RandomValue01
 * unless the caller passes one.
 */
#include "game/util/UtilityQX.h"

#include <chrono>
#include <random>

#include "engine/core/Runtime.h"

int UtilityQX::GenerateIdReward(std::vector<RandomInfo>& randomInfos) {
    return GenerateIdReward(randomInfos, RandomValue01());
}

int UtilityQX::GenerateIdReward(std::vector<RandomInfo>& randomInfos, float draw01) {
    if (randomInfos.empty()) {
        throw std::invalid_argument("UtilityQX::GenerateIdReward: pass at least one entry");
    }
    float sum = 0.0f;
    for (const RandomInfo& info : randomInfos) sum += info.OriginalChance();
    // Written as a negation so that a NaN sum is rejected too.
    if (!(sum > 0.0f)) {
        throw std::invalid_argument("UtilityQX::GenerateIdReward: the weights must have a positive sum");
    }
    float previousOffset = 0.0f;
    for (RandomInfo& info : randomInfos) {
        // Weights 1 and 3 become 25 and 75 with offsets 25 and 100; a draw of 0.2 gives 20 and
        // picks the first, 0.5 gives 50 and picks the second.
        info.OriginalChance(100.0f / sum * info.OriginalChance());
        info.ChanceOffset(previousOffset + info.OriginalChance());
        previousOffset = info.ChanceOffset();
    }
    for (const RandomInfo& info : randomInfos) {
        if (draw01 * 100.0f <= info.ChanceOffset()) return info.Id();
    }
    // Rounding can leave the last offset just under 100, so a draw near 1 may pass them all; it
    // belongs to the last entry.
    return randomInfos.back().Id();
}

float UtilityQX::RandomValue01() {
    if (Engine::Runtime::HasCurrent()) return Engine::Runtime::Current().Rng().Value();
    static std::mt19937_64 fallback(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(fallback);
}
