#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/DailyQuestData.h"
#include "game/data/SaveField.h"

namespace Common::BaseLogic::Managers::DataSystem {

// The daily quests of the day.
struct SaveDailyQuestData {
    std::vector<DailyQuestData> DailyQuestDataset;
    std::string TimeNextUpdateQuest;  // local date-time text of the next refresh
    bool IsCompleteFirst = false;     // the first daily-quest popup has been shown
    int32_t CountCompleteForUnlock = 0;

    static constexpr auto SaveFields() {
        return std::make_tuple(Field("DailyQuestDataset", &SaveDailyQuestData::DailyQuestDataset),
                               Field("TimeNextUpdateQuest", &SaveDailyQuestData::TimeNextUpdateQuest),
                               Field("IsCompleteFirst", &SaveDailyQuestData::IsCompleteFirst),
                               Field("CountCompleteForUnlock", &SaveDailyQuestData::CountCompleteForUnlock, Counter()));
    }

    friend bool operator==(const SaveDailyQuestData&, const SaveDailyQuestData&) = default;
};

}  // namespace Common::BaseLogic::Managers::DataSystem
