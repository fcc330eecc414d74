#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// The one random source behind every engine and game draw; tests and bots fix the seed.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : _engine(seed), _seed(seed) {}
    void Seed(uint64_t seed) {
        _engine.seed(seed);
        _seed = seed;
    }
    uint64_t CurrentSeed() const { return _seed; }
    // [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // [min, max] inclusive.
    float Range(float minInclusive, float maxInclusive);
    // [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
    uint64_t _seed;
};

}  // namespace Engine
