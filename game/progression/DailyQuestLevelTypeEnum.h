#pragma once
#include <cstdint>

namespace Common::GameLogic::DailyQuestSystem {

// How hard a quest template is. The first slot draws a Low template, the second a Middle one and
// every further slot a Hard one.
enum class DailyQuestLevelTypeEnum : int32_t {
    Low = 0,
    Middle = 1,
    Hard = 2,
};

}  // namespace Common::GameLogic::DailyQuestSystem
