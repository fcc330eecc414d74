/*
 * Reads the developer switches from a JSON resource. Load fetches the text and Parse checks it, so
 * a caller gets either a complete set of switches or none.
 */
#include "game/core/RuntimeConsoleConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentJson.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace Common::BaseLogic::Managers::MainSystem {

bool RuntimeConsoleConfig::Parse(const std::string& text, RuntimeConsoleConfig& out, std::string& error) {
    std::string why;
    auto json = Engine::ContentJson::Parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        error = json.is_discarded() ? why : "not a JSON object";
        return false;
    }
    // Values are gathered in a local and copied to out only after every key has passed, so a
    // failure leaves out untouched.
    RuntimeConsoleConfig read;
    for (auto [key, target] : {std::pair<const char*, bool*>{"DisableLogs", &read.DisableLogs}, {"DisableAds", &read.DisableAds}}) {
        auto it = json.find(key);
        // A missing key keeps its default: an empty object gives DisableLogs true and DisableAds
        // false. Unknown keys are ignored.
        if (it == json.end()) continue;
        // Numbers and strings are refused, so 1 or "true" rejects the whole resource.
        if (!it->is_boolean()) {
            error = std::string(key) + " is not a boolean";
            return false;
        }
        *target = it->get<bool>();
    }
    out = read;
    return true;
}

std::optional<RuntimeConsoleConfig> RuntimeConsoleConfig::Load(const Engine::Resources& resources) {
    if (!resources.FindPath(ResourceName)) return std::nullopt;
    auto text = resources.LoadText(ResourceName);
    if (!text) return std::nullopt;
    RuntimeConsoleConfig config;
    std::string error;
    if (!Parse(*text, config, error)) {
        Engine::Log::Error(std::string("Developer switches ") + ResourceName + " are malformed (" + error + "); running without them");
        return std::nullopt;
    }
    return config;
}

}  // namespace Common::BaseLogic::Managers::MainSystem
