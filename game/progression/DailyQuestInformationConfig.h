#pragma once
#include <string>
#include <vector>

#include "game/progression/DailyQuestInformationData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::DailyQuestSystem {

// The title key of each quest type, authored as the JSON resource
// "config/DailyQuestInformationConfig":
//   { "_dailyQuestInformationDataset": [ { "_dailyQuestType": 1, "_keyTitleString": "daily_quest_title_classic" }, ... ] }
class DailyQuestInformationConfig {
public:
    static constexpr const char* ResourceName = "config/DailyQuestInformationConfig";

    DailyQuestInformationConfig() = default;
    explicit DailyQuestInformationConfig(std::vector<DailyQuestInformationData> dataset) : _dailyQuestInformationDataset(std::move(dataset)) {}

    const std::vector<DailyQuestInformationData>& DailyQuestInformationDataset() const { return _dailyQuestInformationDataset; }
    // The first entry of that type, or null.
    const DailyQuestInformationData* Find(DailyQuestTypeEnum type) const;

    // The three titles of the game's texts.
    static DailyQuestInformationConfig Default();
    // The resource, or Default() with one log line when it is absent or malformed.
    static DailyQuestInformationConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    static bool Parse(const std::string& text, DailyQuestInformationConfig& out, std::string& error);

private:
    std::vector<DailyQuestInformationData> _dailyQuestInformationDataset;
};

}  // namespace Common::GameLogic::DailyQuestSystem
