#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class Resources;
}

namespace Ads::Configs {

// Reads one ads configuration asset, a JSON object in content/config/. A missing file is the
// asset's defaults; one that does not read, or a value of the wrong kind, is one log line and
// the defaults of what did not read.
class AdsConfigFile {
public:
    // The object, or an empty object (logged when the file exists but is unusable).
    static nlohmann::json Read(const Engine::Resources& resources, const std::string& name);
    static void Take(const nlohmann::json& json, const std::string& asset, const char* key, bool& out);
    static void Take(const nlohmann::json& json, const std::string& asset, const char* key, float& out, float minValue, float maxValue);
    static void Take(const nlohmann::json& json, const std::string& asset, const char* key, int& out, int minValue, int maxValue);
    static void Take(const nlohmann::json& json, const std::string& asset, const char* key, std::string& out);
};

}  // namespace Ads::Configs
