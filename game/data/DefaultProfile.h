#pragma once
#include <optional>
#include <string>

#include "game/data/GameData.h"

namespace Engine {
class Resources;
}

namespace Common::BaseLogic::Managers::DataSystem {

// The first-run data of a new player, authored in content/config/DefaultProfile.json as
// {"profileData": {...GameData...}}; keys it leaves out keep the record defaults.
struct DefaultProfile {
    static constexpr const char* ResourceName = "config/DefaultProfile";

    GameData profileData;

    // The authored profile; nullopt, with one log line, when the asset is missing or malformed.
    static std::optional<DefaultProfile> Load(const Engine::Resources& resources);
    static bool Parse(const std::string& text, DefaultProfile& out, std::string& error);
};

}  // namespace Common::BaseLogic::Managers::DataSystem
