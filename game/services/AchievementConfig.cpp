/*
 * Reads the achievement table from JSON and looks entries up by name. Load fetches the text and
 * passes it to Parse, which turns each entry's names into enum values through the two TryParse
 * functions and checks its limit. One bad entry rejects the whole table, and Load then logs the
 * reason and returns nothing. Lookups go from the text id to the enum value and then search the
 * list.
 */
#include "game/services/AchievementConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace GameServices {

namespace {

// Indexed by the enum's numeric value, so a new achievement needs its name at the matching
// position and AchievementNamesCount raised with it.
constexpr const char* kAchievementNames[] = {"NewLevel5", "FreeMode1", "TryEverythingAll", "TopPlayerX", "LevelUpAll",
                                             "Jump5",     "Jump10",    "TakeStar5",        "TakeStar15"};

// Tries the values from 0 up to TakeStar, so a statistic numbered after TakeStar would not be
// found. On failure `out` is left as it was.
bool TryParseStatistic(const std::string& text, StatisticValues& out) {
    for (int32_t i = 0; i <= static_cast<int32_t>(StatisticValues::TakeStar); ++i)
        if (text == StatisticValuesName(static_cast<StatisticValues>(i))) {
            out = static_cast<StatisticValues>(i);
            return true;
        }
    return false;
}

}  // namespace

// A value outside the table gives an empty string rather than a read past its end.
const char* AchievementNamesName(AchievementNames name) {
    const auto index = static_cast<int32_t>(name);
    return index >= 0 && index < AchievementNamesCount ? kAchievementNames[index] : "";
}

bool TryParseAchievementName(const std::string& text, AchievementNames& out) {
    for (int32_t i = 0; i < AchievementNamesCount; ++i)
        if (text == kAchievementNames[i]) {
            out = static_cast<AchievementNames>(i);
            return true;
        }
    return false;
}

// Copies the entry out; on a miss `found` is reset to a default entry, so no values from an
// earlier lookup remain.
bool AchievementConfig::TryGetValue(const std::string& id, AchievementInfo& found) const {
    if (const AchievementInfo* entry = Find(id)) {
        found = *entry;
        return true;
    }
    found = AchievementInfo();
    return false;
}

// An id that names no achievement ends before the search. With duplicate entries the first one
// wins. The pointer leads into Achievements, so it holds only while that list is unchanged.
const AchievementInfo* AchievementConfig::Find(const std::string& id) const {
    AchievementNames name;
    if (!TryParseAchievementName(id, name)) return nullptr;
    for (const AchievementInfo& info : Achievements)
        if (info.Id == name) return &info;
    return nullptr;
}

bool AchievementConfig::Parse(const std::string& text, AchievementConfig& out, std::string& error) {
    std::string why;
    const nlohmann::json json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    // Filled apart from `out`, which is assigned only after every entry has passed; a failed parse
    // leaves the caller's config untouched.
    AchievementConfig read;
    try {
        read.KeyLeadBoardGooglePlayServiceId = json.value("KeyLeadBoardGooglePlayServiceId", read.KeyLeadBoardGooglePlayServiceId);
        read.KeyLeadBoardGameCenterServiceId = json.value("KeyLeadBoardGameCenterServiceId", read.KeyLeadBoardGameCenterServiceId);
        for (const nlohmann::json& entry : json.at("Achievements")) {
            AchievementInfo info;
            // at() throws when a required key is absent, while value() falls back to its default;
            // a value of the wrong type throws in both cases. The catch below turns each of these
            // into the error text.
            const std::string id = entry.at("Id").get<std::string>();
            const std::string stat = entry.at("StatValue").get<std::string>();
            if (!TryParseAchievementName(id, info.Id)) throw std::runtime_error("unknown achievement " + id);
            if (!TryParseStatistic(stat, info.StatValue)) throw std::runtime_error("unknown statistic " + stat);
            info.Limit = entry.at("Limit").get<int32_t>();
            // A Limit of 0 on "Jump5" rejects the table with "Jump5 has a limit below 1".
            if (info.Limit < 1) throw std::runtime_error(id + " has a limit below 1");
            info.HelperValue = entry.value("HelperValue", 0);
            info.TitleKey = entry.value("TitleKey", std::string());
            info.DescriptionKey = entry.value("DescriptionKey", std::string());
            info.GooglePlayServiceIdValue = entry.value("GooglePlayServiceId", std::string());
            info.GameCenterServiceId = entry.value("GameCenterServiceId", std::string());
            info.Reward = entry.value("Reward", 0);
            info.iconSprite = entry.value("iconSprite", std::string());
            read.Achievements.push_back(std::move(info));
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    out = std::move(read);
    return true;
}

std::optional<AchievementConfig> AchievementConfig::Load(const Engine::Resources& resources) {
    const std::optional<std::string> text = resources.FindPath(ResourceName) ? resources.LoadText(ResourceName) : std::nullopt;
    if (!text) {
        Engine::Log::Error(std::string("The achievement table ") + ResourceName + " is missing; no achievements in this run");
        return std::nullopt;
    }
    AchievementConfig config;
    std::string error;
    if (!Parse(*text, config, error)) {
        Engine::Log::Error(std::string("The achievement table ") + ResourceName + " is malformed (" + error + "); no achievements in this run");
        return std::nullopt;
    }
    return config;
}

}  // namespace GameServices
