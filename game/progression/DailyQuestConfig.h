#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/DailyQuestTemplateData.h"

namespace Engine {
class Resources;
}

namespace Common::GameLogic::DailyQuestSystem {

// The daily-quest rules, authored as the JSON resource "config/DailyQuestConfig":
//   { "_dailyQuestTemplateDataset": [ { "_dailyQuestType": 1, "_dailyQuestLevelType": 0,
//         "_progressValue": [2, 4], "_helperValue": [0, 0], "_rewardQuest": 60, "_isShowInGame": true }, ... ],
//     "_questCooldown": 28800, "_maxQuestCount": 3, "_adsMultyReward": 3 }
// Types are 0..2 and levels 0..2 (by number), a target range needs 1 <= x <= y, rewards are not
// negative, the cooldown is at least one second, the slot count 1..MaxSlots and the multiplier at
// least 1. The constructor defaults are the engine's; the game's balance lives in the resource.
class DailyQuestConfig {
public:
    static constexpr const char* ResourceName = "config/DailyQuestConfig";
    static constexpr int32_t MaxSlots = 8;

    DailyQuestConfig() = default;
    DailyQuestConfig(std::vector<DailyQuestTemplateData> templates, int32_t questCooldown, int32_t maxQuestCount, int32_t adsMultyReward)
        : _dailyQuestTemplateDataset(std::move(templates)),
          _questCooldown(questCooldown),
          _maxQuestCount(maxQuestCount),
          _adsMultyReward(adsMultyReward) {}

    const std::vector<DailyQuestTemplateData>& DailyQuestTemplateDataset() const { return _dailyQuestTemplateDataset; }
    int32_t QuestCooldown() const { return _questCooldown; }  // seconds between refreshes
    int32_t MaxQuestCount() const { return _maxQuestCount; }
    int32_t AdsMultyReward() const { return _adsMultyReward; }

    // One Low, Middle and Hard template per quest type, so that every slot always finds one.
    static DailyQuestConfig Default();
    // The resource, or Default() with one log line when it is absent or malformed.
    static DailyQuestConfig Load(const Engine::Resources& resources, const std::string& name = ResourceName);
    // False with a reason when the text is not a valid configuration; `out` is then untouched.
    static bool Parse(const std::string& text, DailyQuestConfig& out, std::string& error);

private:
    std::vector<DailyQuestTemplateData> _dailyQuestTemplateDataset;
    int32_t _questCooldown = 120;
    int32_t _maxQuestCount = 3;
    int32_t _adsMultyReward = 3;
};

}  // namespace Common::GameLogic::DailyQuestSystem
