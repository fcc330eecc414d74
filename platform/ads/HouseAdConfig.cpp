/*
 * Reads the house network's settings from JSON, checking each number against a range. Load fetches
 * the text and falls back to the defaults when it can't be used; Parse checks the text and fills a
 * config of its own, which replaces the caller's only once everything has passed.
 */
#include "platform/ads/HouseAdConfig.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Platform {

namespace {

// A missing key succeeds and leaves `out` alone, which is how defaults survive. A key that is
// present must hold a finite number within the limits, both ends included; null counts as wrong,
// not as missing.
bool ReadNumber(const nlohmann::json& json, const char* key, double minValue, double maxValue, double& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < minValue || it->get<double>() > maxValue) {
        error = std::string(key) + " is not a number from " + std::to_string(minValue) + " to " + std::to_string(maxValue);
        return false;
    }
    out = it->get<double>();
    return true;
}

}  // namespace

bool HouseAdConfig::Parse(const std::string& text, HouseAdConfig& out, std::string& error) {
    nlohmann::json json = Engine::ContentJson::Parse(text, error);
    if (json.is_discarded()) return false;
    if (!json.is_object()) {
        error = "not a JSON object";
        return false;
    }
    HouseAdConfig read;
    // ReadNumber writes doubles while these two fields are floats, so they pass through locals
    // that start from the defaults.
    double bannerDp = read.bannerHeightDp, dpi = read.screenDpi;
    // The chain stops at the first bad value, so `error` names that one. A fillFailRate of 1.5
    // rejects the whole text, even if the other values are good.
    if (!ReadNumber(json, "loadTimeSec", 0.0, 60.0, read.loadTimeSec, error) || !ReadNumber(json, "fillFailRate", 0.0, 1.0, read.fillFailRate, error) ||
        !ReadNumber(json, "interstitialCloseAfterSec", 0.0, 60.0, read.interstitialCloseAfterSec, error) ||
        !ReadNumber(json, "rewardedDurationSec", 0.5, 120.0, read.rewardedDurationSec, error) ||
        !ReadNumber(json, "bannerHeightDp", 10.0, 200.0, bannerDp, error) || !ReadNumber(json, "screenDpi", 60.0, 1000.0, dpi, error))
        return false;
    read.bannerHeightDp = static_cast<float>(bannerDp);
    read.screenDpi = static_cast<float>(dpi);
    if (auto it = json.find("promos"); it != json.end()) {
        if (!it->is_array()) {
            error = "promos is not a list";
            return false;
        }
        for (const auto& item : *it) {
            // The null default makes a missing title fail the string test just like a title of
            // another type.
            if (!item.is_object() || !item.value("title", nlohmann::json()).is_string()) {
                error = "a promo has no title";
                return false;
            }
            read.promos.push_back({item.value("title", ""), item.value("body", ""), item.value("action", "")});
        }
    }
    out = std::move(read);
    return true;
}

HouseAdConfig HouseAdConfig::Load(const Engine::Resources& resources) {
    HouseAdConfig config;
    // Having no file is a normal case: the defaults are returned without a log line.
    if (!resources.FindPath(ResourceName)) return config;
    auto text = resources.LoadText(ResourceName);
    // This reason is logged when the text can't be loaded, since Parse, which would set its own,
    // is then not called.
    std::string error = "it cannot be read";
    if (!text || !Parse(*text, config, error)) {
        Engine::Log::Error(std::string("House ad network: ") + ResourceName + " is unusable (" + error + "); the default loading time and fill are used");
        return HouseAdConfig{};
    }
    return config;
}

}  // namespace Platform
