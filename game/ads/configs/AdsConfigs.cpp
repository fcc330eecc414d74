// The readers of the five ads configuration assets, side by side: each is the same few lines
// over AdsConfigFile.
#include "engine/assets/Resources.h"
#include "game/ads/configs/AdsConfigFile.h"
#include "game/ads/configs/AdsGlobalConfig.h"
#include "game/ads/configs/AppOpenAdsConfig.h"
#include "game/ads/configs/BannerConfig.h"
#include "game/ads/configs/RewardedAdsConfig.h"
#include "game/ads/configs/RewardedInterstitialAdsConfig.h"

namespace Ads::Configs {

// Each id starts empty and is replaced only by a string under its key, so one bad id leaves the
// others in force. `asset` serves only the log lines.
AdmobIdsProperty AdmobIdsProperty::FromJson(const nlohmann::json& json, const std::string& asset) {
    AdmobIdsProperty ids;
    // A section that is present but of another type, such as a list, gives empty ids without a log
    // line.
    if (!json.is_object()) return ids;
    AdsConfigFile::Take(json, asset, "bannerId", ids.BannerId);
    AdsConfigFile::Take(json, asset, "interId", ids.InterId);
    AdsConfigFile::Take(json, asset, "startId", ids.StartId);
    AdsConfigFile::Take(json, asset, "rewardId", ids.RewardId);
    AdsConfigFile::Take(json, asset, "rewardInterId", ids.RewardInterId);
    AdsConfigFile::Take(json, asset, "openId", ids.OpenId);
    return ids;
}

AdsGlobalConfig AdsGlobalConfig::Load(const Engine::Resources& resources) {
    AdsGlobalConfig config;
    const nlohmann::json json = AdsConfigFile::Read(resources, ResourceName);
    AdsConfigFile::Take(json, ResourceName, "initializeOnStart", config.InitializeOnStart);
    // A value outside 0 to 3600 is logged and leaves 20 in place.
    AdsConfigFile::Take(json, ResourceName, "timeBetweenAds", config.TimeBetweenAds, 0.0f, 3600.0f);
    // An absent section reads as an empty object, so its ids stay empty. value() throws on
    // anything but an object, which is why Read must return one even for a missing or broken file.
    config.AndroidIds = AdmobIdsProperty::FromJson(json.value("androidIds", nlohmann::json::object()), ResourceName);
    config.IOSProperty = AdmobIdsProperty::FromJson(json.value("iosProperty", nlohmann::json::object()), ResourceName);
    return config;
}

// The two keys are independent: a file with only "msgError" leaves MsgSkipped empty.
RewardedAdsConfig RewardedAdsConfig::Load(const Engine::Resources& resources) {
    RewardedAdsConfig config;
    const nlohmann::json json = AdsConfigFile::Read(resources, ResourceName);
    AdsConfigFile::Take(json, ResourceName, "msgSkipped", config.MsgSkipped);
    AdsConfigFile::Take(json, ResourceName, "msgError", config.MsgError);
    return config;
}

RewardedInterstitialAdsConfig RewardedInterstitialAdsConfig::Load(const Engine::Resources& resources) {
    RewardedInterstitialAdsConfig config;
    const nlohmann::json json = AdsConfigFile::Read(resources, ResourceName);
    // Takes whole seconds only: 5 is accepted, while 2.5 or 61 is logged and leaves the default 3.
    AdsConfigFile::Take(json, ResourceName, "popupTimeToShow", config.PopupTimeToShow, 0, 60);
    const nlohmann::json keys = json.value("popupLocalizationKeys", nlohmann::json::object());
    // A section of another type is passed over without a log line and the keys stay empty. Refused
    // values inside it are logged under the asset's name and their own key, without the section's
    // name.
    if (keys.is_object()) {
        AdsConfigFile::Take(keys, ResourceName, "titleKey", config.PopupLocalizationKeys.titleKey);
        AdsConfigFile::Take(keys, ResourceName, "contentKey", config.PopupLocalizationKeys.contentKey);
        AdsConfigFile::Take(keys, ResourceName, "cancelKey", config.PopupLocalizationKeys.cancelKey);
        AdsConfigFile::Take(keys, ResourceName, "counterKey", config.PopupLocalizationKeys.counterKey);
    }
    return config;
}

// Both switches start false, so a missing or unusable file turns neither on.
AppOpenAdsConfig AppOpenAdsConfig::Load(const Engine::Resources& resources) {
    AppOpenAdsConfig config;
    const nlohmann::json json = AdsConfigFile::Read(resources, ResourceName);
    AdsConfigFile::Take(json, ResourceName, "showOnStart", config.ShowOnStart);
    AdsConfigFile::Take(json, ResourceName, "showOnAppStateChange", config.ShowOnAppStateChange);
    return config;
}

BannerConfig BannerConfig::Load(const Engine::Resources& resources) {
    BannerConfig config;
    const nlohmann::json json = AdsConfigFile::Read(resources, ResourceName);
    // The limits are inclusive, so 0 is accepted for both values. Each is judged alone: a
    // multiplier of 12 is refused and stays 1.15, while a valid "defaultBannerDpi" beside it is
    // still taken.
    AdsConfigFile::Take(json, ResourceName, "defaultBannerDpi", config.DefaultBannerDpi, 0.0f, 500.0f);
    AdsConfigFile::Take(json, ResourceName, "backHeightMultiplier", config.BackHeightMultiplier, 0.0f, 10.0f);
    return config;
}

}  // namespace Ads::Configs
