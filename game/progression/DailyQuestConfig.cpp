/*
 * Turns quest rules written as JSON into a checked DailyQuestConfig, or falls back to a built-in
 * set. Load finds the resource and hands its text to Parse, which runs ReadTemplate on the list
 * entries and then reads the three global numbers. The small readers return false with a reason,
 * which travels up to Load's log line. One bad field rejects the whole text, so authored and
 * built-in quests are never mixed.
 */
#include "game/progression/DailyQuestConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Common::GameLogic::DailyQuestSystem {

namespace {

using Type = DailyQuestTypeEnum;
using Level = DailyQuestLevelTypeEnum;

// A whole number within [minValue, maxValue] under `key`.
bool ReadWhole(const nlohmann::json& object, const char* key, int64_t minValue, int64_t maxValue, int64_t& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        error = std::string(key) + " is missing or not a whole number";
        return false;
    }
    // An unsigned number too large for int64 comes out negative here, and the range check refuses
    // it because the callers pass a minimum of 0 or 1. `out` is written before that check, so
    // after a failure it may hold the refused value.
    out = it->get<int64_t>();
    if (out < minValue || out > maxValue) {
        error = std::string(key) + " must lie within " + std::to_string(minValue) + ".." + std::to_string(maxValue);
        return false;
    }
    return true;
}

// Checks the form and the int32 range, but not the order of the two numbers. ReadTemplate demands
// an order for the progress range only; a helper pair such as [5, 2] is taken as it stands.
bool ReadPair(const nlohmann::json& object, const char* key, DailyQuestTemplateData::Range& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number_integer() || !(*it)[1].is_number_integer()) {
        error = std::string(key) + " must be two whole numbers";
        return false;
    }
    const int64_t x = (*it)[0].get<int64_t>(), y = (*it)[1].get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
        error = std::string(key) + " is out of range";
        return false;
    }
    out = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return true;
}

// Reading stops at the first field that fails, so `error` names that one. Unknown keys are
// ignored: a misspelt optional key gives its default, a misspelt required one is reported as
// missing.
bool ReadTemplate(const nlohmann::json& node, DailyQuestTemplateData& out, std::string& error) {
    if (!node.is_object()) {
        error = "not an object";
        return false;
    }
    int64_t type = 0, level = 0, reward = 0;
    DailyQuestTemplateData::Range progress, helper{0, 0};
    if (!ReadWhole(node, "_dailyQuestType", 0, 2, type, error) || !ReadWhole(node, "_dailyQuestLevelType", 0, 2, level, error) ||
        !ReadPair(node, "_progressValue", progress, error) || !ReadWhole(node, "_rewardQuest", 0, INT32_MAX, reward, error))
        return false;
    // Optional: an absent pair stays {0, 0}, while one that is present but malformed rejects the
    // template.
    if (node.contains("_helperValue") && !ReadPair(node, "_helperValue", helper, error)) return false;
    // A target of 0 would be complete before the first win; one below x would be an empty range.
    if (progress.first < 1 || progress.second < progress.first) {
        error = "_progressValue needs 1 <= x <= y";
        return false;
    }
    auto show = node.find("_isShowInGame");
    if (show != node.end() && !show->is_boolean()) {
        error = "_isShowInGame must be true or false";
        return false;
    }
    out = DailyQuestTemplateData(static_cast<Type>(type), static_cast<Level>(level), progress, helper, reward,
                                 show == node.end() || show->get<bool>());
    return true;
}

}  // namespace

// Nine templates, three levels for each of three types. CreateQuest leaves out the upper number
// when it draws a target, so Low {2, 4} asks for 2 or 3 and Hard {8, 12} for 8 to 11.
DailyQuestConfig DailyQuestConfig::Default() {
    std::vector<DailyQuestTemplateData> templates;
    for (Type type : {Type::CompleteLevelArcadeMode, Type::CompleteLevelClassicMode, Type::CompleteLevelBattleMode}) {
        templates.emplace_back(type, Level::Low, DailyQuestTemplateData::Range{2, 4}, DailyQuestTemplateData::Range{0, 0}, 60, true);
        templates.emplace_back(type, Level::Middle, DailyQuestTemplateData::Range{4, 7}, DailyQuestTemplateData::Range{0, 0}, 120, true);
        templates.emplace_back(type, Level::Hard, DailyQuestTemplateData::Range{8, 12}, DailyQuestTemplateData::Range{0, 0}, 250, true);
    }
    return DailyQuestConfig(std::move(templates), 120, 3, 3);
}

bool DailyQuestConfig::Parse(const std::string& text, DailyQuestConfig& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    auto list = json.find("_dailyQuestTemplateDataset");
    // An empty list is refused because GenerateQuests could not fill a single new slot from it.
    if (list == json.end() || !list->is_array() || list->empty()) {
        error = "_dailyQuestTemplateDataset must be a list of at least one template";
        return false;
    }
    std::vector<DailyQuestTemplateData> templates;
    for (size_t i = 0; i < list->size(); ++i) {
        DailyQuestTemplateData read;
        if (!ReadTemplate((*list)[i], read, error)) {
            // Puts the position, counted from 0, before the reason, as in "template 2:
            // _progressValue needs 1 <= x <= y".
            error = "template " + std::to_string(i) + ": " + error;
            return false;
        }
        templates.push_back(read);
    }
    int64_t cooldown = 0, count = 0, multi = 0;
    // These limits also bound the reward sums: 8 slots of INT32_MAX coins times 1000 is about
    // 1.7e13, well within int64.
    if (!ReadWhole(json, "_questCooldown", 1, INT32_MAX, cooldown, error) || !ReadWhole(json, "_maxQuestCount", 1, MaxSlots, count, error) ||
        !ReadWhole(json, "_adsMultyReward", 1, 1000, multi, error))
        return false;
    out = DailyQuestConfig(std::move(templates), static_cast<int32_t>(cooldown), static_cast<int32_t>(count), static_cast<int32_t>(multi));
    return true;
}

DailyQuestConfig DailyQuestConfig::Load(const Engine::Resources& resources, const std::string& name) {
    if (!resources.FindPath(name)) {
        Engine::Log::Error("Daily-quest configuration " + name + " is missing; using the built-in quests");
        return Default();
    }
    auto text = resources.LoadText(name);  // logs its own line when unreadable
    if (!text) return Default();
    DailyQuestConfig config;
    std::string error;
    // After a failed Parse `config` is still default-constructed and has no templates, so
    // Default() is returned in its place.
    if (!Parse(*text, config, error)) {
        Engine::Log::Error("Daily-quest configuration " + name + " is malformed (" + error + "); using the built-in quests");
        return Default();
    }
    return config;
}

}  // namespace Common::GameLogic::DailyQuestSystem
