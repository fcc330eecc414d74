#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/services/AchievementInfo.h"

namespace Engine {
class Resources;
}

namespace GameServices {

// The designers' achievement table and the leaderboard's identifiers, from the resource
// "config/AchievementConfig".
struct AchievementConfig {
    static constexpr const char* ResourceName = "config/AchievementConfig";

    std::vector<AchievementInfo> Achievements;
    std::string KeyLeadBoardGooglePlayServiceId = "pbMainBoardAll01";  // 16 characters, as the service's ids
    std::string KeyLeadBoardGameCenterServiceId = "fidget_leaderbord";

    // The first configured entry of the achievement named `id` (true); otherwise a new empty
    // entry and false.
    bool TryGetValue(const std::string& id, AchievementInfo& found) const;
    const AchievementInfo* Find(const std::string& id) const;

    // False with the reason when the text is not such a table (unknown names, limits below 1).
    static bool Parse(const std::string& text, AchievementConfig& out, std::string& error);
    // The authored table; none (logged) when it is missing or malformed.
    static std::optional<AchievementConfig> Load(const Engine::Resources& resources);
};

}  // namespace GameServices
