#pragma once
#include <string>
#include <utility>

#include "game/progression/DailyQuestTypeEnum.h"

namespace Common::GameLogic::DailyQuestSystem {

// The localization key of one quest type's title: a format with {0} for the coloured count, {1}
// left empty and {2} for the counted word ("level", "levels").
class DailyQuestInformationData {
public:
    DailyQuestInformationData() = default;
    DailyQuestInformationData(DailyQuestTypeEnum dailyQuestType, std::string keyTitleString)
        : _dailyQuestType(dailyQuestType), _keyTitleString(std::move(keyTitleString)) {}

    DailyQuestTypeEnum DailyQuestType() const { return _dailyQuestType; }
    const std::string& KeyTitleString() const { return _keyTitleString; }

private:
    DailyQuestTypeEnum _dailyQuestType = DailyQuestTypeEnum::CompleteLevelClassicMode;
    std::string _keyTitleString;
};

}  // namespace Common::GameLogic::DailyQuestSystem
