/*
 * Turns growing statistics into earned achievements. Increment adds to a statistic, stores the sum
 * in the settings, refreshes the table entries it drives, reports those that newly reach their
 * limit and then tells the listener. LoadStatistics fills the in-memory statistics and the earned
 * list once per table; StartUp and Increment both call it, so whichever runs first does the
 * reading. Init has to come first: Increment throws without a table, and the start-up routine
 * waits for one.
 */
#include "game/services/AchievementsController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "game/services/GameServiceManager.h"

namespace GameServices {

namespace {
// LoadStatistics casts each index below this count to a statistic, so one numbered above TakeStar
// would not be loaded until the count is moved.
constexpr int32_t kStatisticCount = static_cast<int32_t>(StatisticValues::TakeStar) + 1;

// The share of the limit reached, held to 0..1: 3 of 5 gives 0.6, 7 of 5 gives 1, a negative value
// gives 0. A limit of 0 or less counts as reached, which also avoids dividing by zero.
float PercentOf(int32_t value, int32_t limit) { return limit > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(limit), 0.0f, 1.0f) : 1.0f; }
}  // namespace

void AchievementsController::Awake() { GetWorld().MarkPersistent(&Owner()); }

void AchievementsController::OnEnable() {
    Singleton::OnEnable();
    // The object may be enabled more than once; the flag keeps a second start-up routine from
    // being begun.
    if (_startRoutineBegun) return;
    _startRoutineBegun = true;
    StartRoutine(StartUp());
}

void AchievementsController::OnDestroy() {
    // The data manager hands increments here while the controller lives; afterwards they go back
    // to the stored settings.
    earnListener = nullptr;
}

void AchievementsController::Init(AchievementConfig config) {
    achievementsConfig = std::move(config);
    // Emptying both lists and lowering the flag makes the next LoadStatistics read the settings
    // again and judge them by the new table's limits.
    statValues.clear();
    earnedAchievements.clear();
    _statisticsLoaded = false;
}

void AchievementsController::LoadStatistics() {
    // Without a table the flag stays down, so a call before Init leaves the loading to a later
    // one.
    if (_statisticsLoaded || !achievementsConfig) return;
    _statisticsLoaded = true;
    const Engine::Settings& settings = Engine::Runtime::Current().GetSettings();
    for (int32_t i = 0; i < kStatisticCount; ++i) {
        const auto stat = static_cast<StatisticValues>(i);
        statValues[stat] = settings.GetInt(StatisticValuesName(stat), 0);
    }
    // What earlier runs earned counts as earned before any increment of this run, so that an
    // increment never earns (and announces) it a second time.
    for (AchievementInfo& info : achievementsConfig->Achievements) {
        info.CurrentValue = StatisticValue(info.StatValue);
        // The search keeps an Id in the list once even when the table has several entries for it.
        if (info.CurrentValue >= info.Limit && std::find(earnedAchievements.begin(), earnedAchievements.end(), info.Id) == earnedAchievements.end())
            earnedAchievements.push_back(info.Id);
    }
}

Engine::Task<void> AchievementsController::StartUp() {
    co_await Engine::NextFrame();
    // Init may come any number of frames after the object is enabled; the routine loads and
    // reports nothing until then.
    co_await Engine::Until([this] { return achievementsConfig.has_value(); });
    LoadStatistics();
    // Earned achievements are reported again on every start (and on every sign-in).
    ReportEarned();
    _started = true;
    Engine::Log::Info("Achievements controller started!");
}

int32_t AchievementsController::StatisticValue(StatisticValues statType) const {
    const auto it = statValues.find(statType);
    if (it != statValues.end()) return it->second;
    // Not loaded yet: the stored value.
    return _statisticsLoaded || !Engine::Runtime::HasCurrent() ? 0 : Engine::Runtime::Current().GetSettings().GetInt(StatisticValuesName(statType), 0);
}

void AchievementsController::Report(const AchievementInfo& info, int32_t value) {
    if (!GameServiceManager::IsAwake()) return;  // never signed in this run: nothing could take it
    GameServiceManager::Instance().ReportProgress(AchievementNamesName(info.Id), PercentOf(value, info.Limit));
}

void AchievementsController::Increment(StatisticValues statType, int32_t increment) {
    if (!achievementsConfig)
        throw std::logic_error("AchievementsController::Increment: call Init with the achievement table first (the bootstrap does)");
    LoadStatistics();
    // A statistic stops at the ends of its 32 bits.
    const int64_t sum = int64_t{StatisticValue(statType)} + increment;
    // 2147483647 plus 1 stays 2147483647: the sum is made in 64 bits and clamped before it is
    // narrowed.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    statValues[statType] = value;
    Engine::Runtime::Current().GetSettings().SetInt(StatisticValuesName(statType), value);

    std::vector<AchievementNames> newlyEarned;
    for (AchievementInfo& info : achievementsConfig->Achievements) {
        if (info.StatValue != statType) continue;
        info.CurrentValue = value;
        // With a limit of 5, a step from 4 to 6 earns the entry here; at the next step the list
        // already holds its Id and it is skipped. CurrentValue is set before this test, so earned
        // entries keep following their statistic.
        if (info.Limit > value || std::find(earnedAchievements.begin(), earnedAchievements.end(), info.Id) != earnedAchievements.end()) continue;
        earnedAchievements.push_back(info.Id);
        newlyEarned.push_back(info.Id);
        Report(info, value);
        Engine::Log::Info(std::string("Get achiv ") + AchievementNamesName(info.Id));
    }
    // The listener gets one call for everything this increment earned, after the loop, when the
    // table and the earned list are already up to date.
    if (!newlyEarned.empty() && earnListener) earnListener->AchievementsEarned(newlyEarned);
}

void AchievementsController::ReportEarned() {
    if (!achievementsConfig) return;
    for (const AchievementInfo& info : achievementsConfig->Achievements)
        if (std::find(earnedAchievements.begin(), earnedAchievements.end(), info.Id) != earnedAchievements.end())
            Report(info, StatisticValue(info.StatValue));
}

bool AchievementsController::TryGetAchievement(const std::string& achievementId, const IAchievement*& found) const {
    found = achievementsConfig ? achievementsConfig->Find(achievementId) : nullptr;
    return found != nullptr;
}

AchievementData AchievementsController::Row(const AchievementInfo& info) const {
    AchievementData row;
    row.Info = info;
    // Until the statistics are loaded a row shows 0, not the stored number. Earned is false then
    // too, because loading is what first fills the list.
    row.Value = _statisticsLoaded ? StatisticValue(info.StatValue) : 0;
    row.Earned = std::find(earnedAchievements.begin(), earnedAchievements.end(), info.Id) != earnedAchievements.end();
    row.Percent = PercentOf(row.Value, info.Limit);
    return row;
}

std::vector<AchievementData> AchievementsController::GetAchievementsTable() const {
    std::vector<AchievementData> rows;
    if (achievementsConfig)
        for (const AchievementInfo& info : achievementsConfig->Achievements) rows.push_back(Row(info));
    return rows;
}

std::vector<AchievementData> AchievementsController::GetAchievements(StatisticValues statType) const {
    std::vector<AchievementData> rows;
    if (achievementsConfig)
        for (const AchievementInfo& info : achievementsConfig->Achievements)
            if (info.StatValue == statType) rows.push_back(Row(info));
    return rows;
}

// The pointer leads into the controller's own table and is no longer valid once Init replaces that
// table. Null means no table yet or no entry with this Id.
const AchievementInfo* AchievementsController::GetInfoAchievements(AchievementNames name) const {
    if (!achievementsConfig) return nullptr;
    for (const AchievementInfo& info : achievementsConfig->Achievements)
        if (info.Id == name) return &info;
    return nullptr;
}

}  // namespace GameServices
