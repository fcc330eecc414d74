/*
 * Turns the shop's JSON into a list of items, or builds a default list when that fails. Load finds
 * and reads the resource, then Parse checks it entry by entry and stops at the first problem,
 * naming the entry's index in the error. One bad entry therefore rejects the whole file and Load
 * falls back to Default. Both routes attach pictures through AvatarPictures::Icon.
 */
#include "game/progression/AvatarShopConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/progression/AvatarPictures.h"

namespace Common::GameLogic::AvatarSystem {

bool AvatarShopConfig::Parse(const std::string& text, AvatarShopConfig& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    auto list = json.find("_shopItemDataset");
    // An empty list passes and gives an empty shop. A list longer than the variant count must
    // repeat a variant, so it is refused straight away.
    if (list == json.end() || !list->is_array() || list->size() > static_cast<size_t>(AvatarVariantCount)) {
        error = "_shopItemDataset must be a list of at most " + std::to_string(AvatarVariantCount) + " entries";
        return false;
    }
    std::vector<AvatarItemData> items;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        const std::string at = "entry " + std::to_string(i) + ": ";
        auto type = entry.is_object() ? entry.find("_avatarVariantType") : entry.end();
        // The order of the tests matters: get on a value that is not a number throws, so the type
        // is checked first. The range is checked in 64 bits before the cast, since 4294967296
        // narrowed to 32 bits would pass as 0.
        if (!entry.is_object() || type == entry.end() || !type->is_number_integer() || type->get<int64_t>() < 0 ||
            type->get<int64_t>() >= AvatarVariantCount) {
            error = at + "_avatarVariantType must be 0.." + std::to_string(AvatarVariantCount - 1);
            return false;
        }
        bool isVip = false;
        // A missing flag means not VIP, while a flag of another type, such as 1, is an error.
        if (auto vip = entry.find("_isVip"); vip != entry.end()) {
            if (!vip->is_boolean()) {
                error = at + "_isVip is not true or false";
                return false;
            }
            isVip = vip->get<bool>();
        }
        const auto variant = static_cast<AvatarVariantType>(type->get<int64_t>());
        for (const AvatarItemData& earlier : items)
            if (earlier.AvatarVariantType() == variant) {
                error = at + "its variant is listed twice";
                return false;
            }
        // The icon is painted during parsing, unless cached, so Parse costs more than reading
        // text.
        items.emplace_back(variant, AvatarPictures::Icon(variant), isVip);
    }
    out = AvatarShopConfig(std::move(items));
    return true;
}

AvatarShopConfig AvatarShopConfig::Default() {
    std::vector<AvatarItemData> items;
    for (int32_t i = 0; i < AvatarVariantCount; ++i) {
        const auto variant = static_cast<AvatarVariantType>(i);
        items.emplace_back(variant, AvatarPictures::Icon(variant), i != 0);
    }
    return AvatarShopConfig(std::move(items));
}

AvatarShopConfig AvatarShopConfig::Load(const Engine::Resources& resources, const std::string& name) {
    // Checked separately so that a missing resource is logged as missing, not as malformed.
    if (!resources.FindPath(name)) {
        Engine::Log::Error("Avatar shop configuration " + name + " is missing; using the built-in avatars");
        return Default();
    }
    auto text = resources.LoadText(name);
    if (!text) return Default();
    AvatarShopConfig config;
    std::string error;
    if (!Parse(*text, config, error)) {
        Engine::Log::Error("Avatar shop configuration " + name + " is malformed (" + error + "); using the built-in avatars");
        return Default();
    }
    return config;
}

}  // namespace Common::GameLogic::AvatarSystem
