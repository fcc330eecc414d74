#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DailyQuestData.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The daily quests of the day.
struct SaveDailyQuestData {
    std::vector<DailyQuestData> DailyQuestDataset;
    std::string TimeNextUpdateQuest;  // local date-time text of the next refresh
    bool IsCompleteFirst = false;     // the first daily-quest popup has been shown
    int32_t CountCompleteForUnlock = 0;

    friend bool operator==(const SaveDailyQuestData&, const SaveDailyQuestData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
