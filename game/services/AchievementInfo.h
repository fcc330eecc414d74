#pragma once
#include <cstdint>
#include <string>

#include "game/services/AchievementNames.h"
#include "game/services/IAchievement.h"
#include "game/services/StatisticValues.h"

namespace GameServices {

// One achievement of the configuration: the statistic that drives it and the value that earns it.
struct AchievementInfo final : public IAchievement {
    AchievementNames Id = AchievementNames::NewLevel5;
    StatisticValues StatValue = StatisticValues::NewLevel;
    int32_t Limit = 1;        // earned when the statistic is at least this
    int32_t HelperValue = 0;  // read by the modes; for TopPlayerX the total score of one TopPlayer step
    std::string TitleKey;
    std::string DescriptionKey;
    std::string GooglePlayServiceIdValue;
    std::string GameCenterServiceId;
    int32_t Reward = 0;
    int32_t CurrentValue = 0;  // the statistic's value, kept up to date by the controller
    std::string iconSprite;    // an icon glyph name

    const std::string& GooglePlayServiceId() const override { return GooglePlayServiceIdValue; }
    const std::string& GameCenterId() const override { return GameCenterServiceId; }
};

// The name of an achievement ("NewLevel5", ...), and the achievement of a name.
const char* AchievementNamesName(AchievementNames name);
bool TryParseAchievementName(const std::string& text, AchievementNames& out);

}  // namespace GameServices
