/*
 * Turns the purchase resource into a list of PurchaseInfo values. Load reads the JSON once and,
 * for each entry, resolves the four enum fields by name before it copies the plain ones. The enums
 * and the product id decide whether an entry is kept. The name tables are part of the
 * configuration format: renaming a string there makes the entries that use it drop out.
 */
#include "game/services/purchases/PurchaseConfig.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/ads/configs/AdsConfigFile.h"

namespace Common::BaseLogic::Managers::InAppSystem {

namespace {

// Searches the table for an exact, case-sensitive match: "NoAds" in TypeNames gives
// GameProductType::NoAds, while "noAds" or a value that is not a string gives nullopt, which Load
// takes as a reason to drop the entry.
template <class E, size_t N>
std::optional<E> EnumNamed(const nlohmann::json& value, const std::pair<const char*, E> (&names)[N]) {
    if (!value.is_string()) return std::nullopt;
    for (const auto& [name, e] : names)
        if (value.get<std::string>() == name) return e;
    return std::nullopt;
}

constexpr std::pair<const char*, GameProductType> TypeNames[] = {
    {"None", GameProductType::None}, {"NoAds", GameProductType::NoAds}, {"UnlockAndNoAds", GameProductType::UnlockAndNoAds}};
constexpr std::pair<const char*, GameProductEnum> ProductNames[] = {
    {"None", GameProductEnum::None}, {"NoAds", GameProductEnum::NoAds}, {"UnlockAndNoAds", GameProductEnum::UnlockAndNoAds}};
constexpr std::pair<const char*, BuyProductType> BuyNames[] = {{"Real", BuyProductType::Real}, {"WatchAds", BuyProductType::WatchAds}};
constexpr std::pair<const char*, Platform::StoreProductType> BehaviorNames[] = {{"Consumable", Platform::StoreProductType::Consumable},
                                                                                {"NonConsumable", Platform::StoreProductType::NonConsumable},
                                                                                {"Subscription", Platform::StoreProductType::Subscription}};

}  // namespace

PurchaseConfig PurchaseConfig::Load(const Engine::Resources& resources) {
    using Ads::Configs::AdsConfigFile;
    PurchaseConfig config;
    const nlohmann::json json = AdsConfigFile::Read(resources, ResourceName);
    const nlohmann::json list = json.value("purchases", nlohmann::json::array());
    // A missing key has already become an empty array and passes without a log line; a key that
    // holds something else, such as a string, ends here.
    if (!list.is_array()) {
        Engine::Log::Error(std::string("Purchase config ") + ResourceName + ": purchases is not a list; nothing is sold");
        return config;
    }
    for (const auto& entry : list) {
        PurchaseInfo info;
        const auto type = EnumNamed(entry.value("type", nlohmann::json()), TypeNames);
        const auto product = EnumNamed(entry.value("gameProduct", nlohmann::json()), ProductNames);
        // Only an absent field takes the default: no typeBuyProduct means Real, but a misspelt one
        // gives nullopt and the entry is dropped. The type and gameProduct fields above have no
        // usable default, so they must be present.
        const auto buy = EnumNamed(entry.value("typeBuyProduct", nlohmann::json("Real")), BuyNames);
        const auto behavior = EnumNamed(entry.value("behavior", nlohmann::json("NonConsumable")), BehaviorNames);
        if (!entry.is_object() || !type || !product || !buy || !behavior || !entry.value("productId", nlohmann::json()).is_string()) {
            Engine::Log::Error(std::string("Purchase config ") + ResourceName + ": an entry without a known type, product, behaviour or id is left out");
            continue;
        }
        info.type = *type;
        info.gameProduct = *product;
        info.typeBuyProduct = *buy;
        info.behavior = *behavior;
        AdsConfigFile::Take(entry, ResourceName, "productId", info.productId);
        AdsConfigFile::Take(entry, ResourceName, "productIdIOS", info.productIdIOS);
        AdsConfigFile::Take(entry, ResourceName, "cost", info.cost, 0, 1000000000);
        AdsConfigFile::Take(entry, ResourceName, "productTitle", info.productTitle);
        AdsConfigFile::Take(entry, ResourceName, "productDescr", info.productDescr);
        AdsConfigFile::Take(entry, ResourceName, "productValue", info.productValue, 0, 1000000000);
        // Entries keep their file order and duplicates are not filtered, so ShopManager's lookups
        // return the earliest match.
        config.purchases.push_back(std::move(info));
    }
    return config;
}

}  // namespace Common::BaseLogic::Managers::InAppSystem
