#pragma once
#include <cstdint>

#include "game/services/AchievementInfo.h"

namespace GameServices {

// One row of the achievements table for screens.
struct AchievementData {
    AchievementInfo Info;
    bool Earned = false;
    int32_t Value = 0;
    float Percent = 0;  // 0..1
};

}  // namespace GameServices
