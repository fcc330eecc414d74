#pragma once
#include <cstdint>

// The game's achievements; granted ones are stored in the save file, so the values are fixed.
enum class AchievementNames : int32_t {
    NewLevel5 = 0,
    FreeMode1 = 1,
    TryEverythingAll = 2,
    TopPlayerX = 3,
    LevelUpAll = 4,
    Jump5 = 5,
    Jump10 = 6,
    TakeStar5 = 7,
    TakeStar15 = 8,
};

inline constexpr int32_t AchievementNamesCount = 9;
