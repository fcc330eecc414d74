#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "game/core/Singleton.h"
#include "game/services/AchievementConfig.h"
#include "game/services/AchievementData.h"
#include "game/services/IAchievementGlobalEarnedListener.h"
#include "game/services/IAchievementsController.h"

namespace GameServices {

// The game's own count of achievements: statistics kept in the stored settings (one integer per
// statistic, under its name) grow through Increment, and an achievement is earned, once per run's
// list and reported to the games service, when its statistic reaches its limit. The registry of
// achievement names for the games-service facade. Survives scene loads.
//
// The statistics are read from the stored settings before the first Increment is applied, so an
// increment that comes before the start-up routine has run is added to the stored value, never
// written over it. ReportEarned sends every earned achievement again (the sign-in calls it), so
// a report that failed or was dropped while signed out reaches the service at the next sign-in.
class AchievementsController : public Utilities::Singleton<AchievementsController>, public IAchievementsController {
public:
    void Init(AchievementConfig config);
    void Increment(StatisticValues statType, int32_t increment);
    bool TryGetAchievement(const std::string& achievementId, const IAchievement*& found) const override;
    std::vector<AchievementData> GetAchievementsTable() const;
    std::vector<AchievementData> GetAchievements(StatisticValues statType) const;
    const AchievementInfo* GetInfoAchievements(AchievementNames name) const;
    // The listener is not owned: one that goes away first sets another (or none).
    void SetAchievementListener(IAchievementGlobalEarnedListener* listener) { earnListener = listener; }
    IAchievementGlobalEarnedListener* AchievementListener() const { return earnListener; }
    // Reports every earned achievement to the games service (dropped while signed out).
    void ReportEarned();

    bool HasConfig() const { return achievementsConfig.has_value(); }
    bool IsStarted() const { return _started; }
    int32_t StatisticValue(StatisticValues statType) const;
    const std::vector<AchievementNames>& EarnedAchievements() const { return earnedAchievements; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Task<void> StartUp();
    void LoadStatistics();
    AchievementData Row(const AchievementInfo& info) const;
    static void Report(const AchievementInfo& info, int32_t value);

    std::map<StatisticValues, int32_t> statValues;
    std::vector<AchievementNames> earnedAchievements;
    std::optional<AchievementConfig> achievementsConfig;
    IAchievementGlobalEarnedListener* earnListener = nullptr;
    bool _statisticsLoaded = false;
    bool _startRoutineBegun = false;
    bool _started = false;
};

}  // namespace GameServices
