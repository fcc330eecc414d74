/*
 * Fills configuration fields from one optional JSON asset. Read gives back an object in every
 * case, and each Take overload writes its output only when the key is present and its value has
 * the right kind and range. A field otherwise keeps what it held before the call, so callers set
 * their defaults first. An absent key is silent, while a refused value is logged by Refuse.
 */
#include "game/ads/configs/AdsConfigFile.h"

#include <cmath>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Ads::Configs {

namespace {
void Refuse(const std::string& asset, const char* key, const char* kind) {
    Engine::Log::Error("Ads config " + asset + ": " + key + " is not " + kind + "; its default is used");
}
}  // namespace

nlohmann::json AdsConfigFile::Read(const Engine::Resources& resources, const std::string& name) {
    if (!resources.FindPath(name)) return nlohmann::json::object();
    std::string why = "it cannot be read";
    auto text = resources.LoadText(name);
    // A failed load becomes a discarded value, so it shares the check below with a parse error;
    // `why` then still holds its first text.
    nlohmann::json json = text ? Engine::ContentJson::Parse(*text, why) : nlohmann::json(nlohmann::json::value_t::discarded);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Log::Error("Ads config " + name + " is unusable (" + (json.is_discarded() ? why : std::string("not a JSON object")) + "); its defaults are used");
        return nlohmann::json::object();
    }
    return json;
}

void AdsConfigFile::Take(const nlohmann::json& json, const std::string& asset, const char* key, bool& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_boolean()) return Refuse(asset, key, "true or false");
    out = it->get<bool>();
}

void AdsConfigFile::Take(const nlohmann::json& json, const std::string& asset, const char* key, float& out, float minValue, float maxValue) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // isfinite also refuses NaN, which both comparisons would let through. The limits themselves
    // are accepted: with 0 to 3600, 3600 passes and 3600.5 is refused.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < minValue || it->get<double>() > maxValue)
        return Refuse(asset, key, ("a number from " + std::to_string(minValue) + " to " + std::to_string(maxValue)).c_str());
    out = it->get<float>();
}

void AdsConfigFile::Take(const nlohmann::json& json, const std::string& asset, const char* key, int& out, int minValue, int maxValue) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Compared as 64 bits, so 4294967297 is refused instead of wrapping to 1. A value written as
    // 5.0 is a float to the parser and is refused too.
    if (!it->is_number_integer() || it->get<int64_t>() < minValue || it->get<int64_t>() > maxValue)
        return Refuse(asset, key, ("a whole number from " + std::to_string(minValue) + " to " + std::to_string(maxValue)).c_str());
    out = it->get<int>();
}

void AdsConfigFile::Take(const nlohmann::json& json, const std::string& asset, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (!it->is_string()) return Refuse(asset, key, "a text");
    out = it->get<std::string>();
}

}  // namespace Ads::Configs
