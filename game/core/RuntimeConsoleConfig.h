#pragma once
#include <optional>
#include <string>

namespace Engine {
class Resources;
}

namespace Common::BaseLogic::Managers::MainSystem {

// Developer switches, authored in the resource "RuntimeConsoleConfig" (may be absent).
struct RuntimeConsoleConfig {
    static constexpr const char* ResourceName = "RuntimeConsoleConfig";

    bool DisableLogs = true;   // the engine log is switched off (errors still get through)
    bool DisableAds = false;

    // nullopt when the resource is absent (silently) or malformed (one log line).
    static std::optional<RuntimeConsoleConfig> Load(const Engine::Resources& resources);
    static bool Parse(const std::string& text, RuntimeConsoleConfig& out, std::string& error);
};

}  // namespace Common::BaseLogic::Managers::MainSystem
