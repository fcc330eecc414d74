#pragma once
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/util/Extensions.h"

// The game's random helpers, shared by the daily quests, avatars, boards and battle opponents.
// Every draw comes from the engine's seeded generator when the engine runs (see
// Extensions::RandomIndex), so seeded tests and bots repeat.
class UtilityQX {
public:
    // One weighted entry. GenerateIdReward rewrites OriginalChance to a percentage and
    // ChanceOffset to the running total, in place.
    class RandomInfo {
    public:
        RandomInfo() = default;
        RandomInfo(int id, float originalChance, float chanceOffset)
            : _id(id), _originalChance(originalChance), _chanceOffset(chanceOffset) {}

        int Id() const { return _id; }
        float OriginalChance() const { return _originalChance; }
        void OriginalChance(float value) { _originalChance = value; }
        float ChanceOffset() const { return _chanceOffset; }
        void ChanceOffset(float value) { _chanceOffset = value; }

    private:
        int _id = 0;
        float _originalChance = 0.0f;
        float _chanceOffset = 0.0f;
    };

    // In place: for each i, swap element i with one drawn from [i, count). Callers that want a
    // stronger mix call it several times in a row.
    template <class T>
    static void Shuffle(std::vector<T>& objects) {
        ShuffleRange(objects.data(), objects.size());
    }
    template <class T, size_t N>
    static void Shuffle(T (&objects)[N]) {
        ShuffleRange(objects, N);
    }

    // Weighted choice; returns the chosen entry's Id. The list must hold at least one entry and
    // a positive weight sum (misuse throws std::invalid_argument).
    static int GenerateIdReward(std::vector<RandomInfo>& randomInfos);
    // The same with a given draw in [0, 1], for callers and tests that pick the number.
    static int GenerateIdReward(std::vector<RandomInfo>& randomInfos, float draw01);

private:
    template <class T>
    static void ShuffleRange(T* objects, size_t count) {
        for (size_t i = 0; i + 1 < count; ++i) {
            size_t j = i + Extensions::RandomIndex(count - i);
            if (j != i) std::swap(objects[i], objects[j]);
        }
    }
    static float RandomValue01();
};
