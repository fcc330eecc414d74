#pragma once
#include <cstdint>

// The statistics that drive the achievements. Each lives in the stored settings under its name.
enum class StatisticValues : int32_t {
    NewLevel = 0,
    FreeMode = 1,
    TryEverything = 2,
    TopPlayer = 3,
    LevelUp = 4,
    Jump = 5,
    TakeStar = 6,
};

// The stored-setting key of a statistic ("NewLevel", ...).
inline const char* StatisticValuesName(StatisticValues value) {
    switch (value) {
        case StatisticValues::NewLevel: return "NewLevel";
        case StatisticValues::FreeMode: return "FreeMode";
        case StatisticValues::TryEverything: return "TryEverything";
        case StatisticValues::TopPlayer: return "TopPlayer";
        case StatisticValues::LevelUp: return "LevelUp";
        case StatisticValues::Jump: return "Jump";
        case StatisticValues::TakeStar: return "TakeStar";
    }
    return "";
}
