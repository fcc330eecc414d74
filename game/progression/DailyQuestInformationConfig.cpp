/*
 * Supplies the title key for each quest type, read from a JSON resource or taken from a built-in
 * table. Load passes the text to Parse, which accepts the list as a whole or not at all, and Find
 * then looks up a type in the result.
 */
#include "game/progression/DailyQuestInformationConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Common::GameLogic::DailyQuestSystem {

// Returns the first match, so a later entry for the same type has no effect, and null for a type
// without one. The pointer is good only while this configuration lives unchanged; do not call it
// on the temporary that Load returns.
const DailyQuestInformationData* DailyQuestInformationConfig::Find(DailyQuestTypeEnum type) const {
    for (const auto& entry : _dailyQuestInformationDataset)
        if (entry.DailyQuestType() == type) return &entry;
    return nullptr;
}

DailyQuestInformationConfig DailyQuestInformationConfig::Default() {
    return DailyQuestInformationConfig({{DailyQuestTypeEnum::CompleteLevelArcadeMode, "daily_quest_title_arcade"},
                                        {DailyQuestTypeEnum::CompleteLevelClassicMode, "daily_quest_title_classic"},
                                        {DailyQuestTypeEnum::CompleteLevelBattleMode, "daily_quest_title_battle"}});
}

bool DailyQuestInformationConfig::Parse(const std::string& text, DailyQuestInformationConfig& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    auto list = json.find("_dailyQuestInformationDataset");
    // Unlike the quest templates, an empty list is accepted; Find then returns null for every
    // type.
    if (list == json.end() || !list->is_array()) {
        error = "_dailyQuestInformationDataset must be a list";
        return false;
    }
    std::vector<DailyQuestInformationData> read;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& node = (*list)[i];
        auto type = node.is_object() ? node.find("_dailyQuestType") : node.end();
        auto key = node.is_object() ? node.find("_keyTitleString") : node.end();
        // The order of these tests matters: the iterators may be read only once they are known not
        // to be the end. The type is compared as int64 before the cast, so 4294967297 is refused
        // rather than cut down to 1.
        if (!node.is_object() || type == node.end() || !type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() > 2 ||
            key == node.end() || !key->is_string()) {
            error = "entry " + std::to_string(i) + " needs _dailyQuestType 0..2 and a _keyTitleString text";
            return false;
        }
        read.emplace_back(static_cast<DailyQuestTypeEnum>(type->get<int64_t>()), key->get<std::string>());
    }
    // Assigned only once all entries have passed, so a failure leaves `out` as it was.
    out = DailyQuestInformationConfig(std::move(read));
    return true;
}

DailyQuestInformationConfig DailyQuestInformationConfig::Load(const Engine::Resources& resources, const std::string& name) {
    if (!resources.FindPath(name)) {
        Engine::Log::Error("Daily-quest titles " + name + " are missing; using the built-in titles");
        return Default();
    }
    auto text = resources.LoadText(name);
    if (!text) return Default();
    DailyQuestInformationConfig config;
    std::string error;
    // One bad entry brings back all the built-in titles, including those of types whose own
    // entries were valid.
    if (!Parse(*text, config, error)) {
        Engine::Log::Error("Daily-quest titles " + name + " are malformed (" + error + "); using the built-in titles");
        return Default();
    }
    return config;
}

}  // namespace Common::GameLogic::DailyQuestSystem
