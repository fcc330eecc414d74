/*
 * Drives the achievements controller and the game service manager by hand and turns their results
 * into text that can be read back. Open has to run before the table means anything: it hands over
 * the loaded configuration, registers the panel as the earn listener and builds the first table.
 * The table text is a snapshot, so each handler that changes statistics or settings ends with
 * RefreshTable.
 */
#include "game/services/SampleServicesBehavior.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "game/services/AchievementBannerPresenter.h"
#include "game/services/AchievementsController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/LeaderboardNames.h"

namespace GameServices {

void SampleServicesBehavior::Start() { Open(); }

void SampleServicesBehavior::Open() {
    // Start calls Open again after an early call by hand; the flag keeps the controller from being
    // initialised twice.
    if (_opened) return;
    _opened = true;
    // When no configuration loads, Init is skipped, but the panel still becomes the listener and
    // builds its table.
    if (std::optional<AchievementConfig> config = AchievementConfig::Load(Engine::Runtime::Current().GetResources()))
        AchievementsController::Instance().Init(std::move(*config));
    AchievementsController::Instance().SetAchievementListener(this);
    RefreshTable();
}

void SampleServicesBehavior::OnDestroy() {
    // Another listener may have taken over since Open; its registration must then be left alone.
    if (!AchievementsController::IsAwake() || AchievementsController::Instance().AchievementListener() != this) return;
    AchievementsController::Instance().SetAchievementListener(
        AchievementBannerPresenter::IsAwake() ? &AchievementBannerPresenter::Instance() : nullptr);
}

void SampleServicesBehavior::OnShowAchievements() { GameServiceManager::ShowAchievements(); }
void SampleServicesBehavior::OnShowLeaderboards() { GameServiceManager::ShowLeaderboard(); }

void SampleServicesBehavior::OnIncrementJump() {
    AchievementsController::Instance().Increment(StatisticValues::Jump, 1);
    RefreshTable();
}

void SampleServicesBehavior::OnIncrementTakeStar() {
    AchievementsController::Instance().Increment(StatisticValues::TakeStar, 1);
    RefreshTable();
}

void SampleServicesBehavior::OnReportScore() {
    // The step is added before sending, so the first report carries 102 and the second 104.
    _testScore += TestScoreStep;
    // The answer may arrive after the panel is gone; the handle then tests false and only the log
    // line is written.
    const Engine::Handle<SampleServicesBehavior> self(this);
    GameServiceManager::Instance().ReportScore(LeaderboardNames::Main, _testScore, [self](bool success) {
        const std::string text = std::string("Report progress is ") + (success ? "success" : "failed!");
        Engine::Log::Info(text);
        if (self) self->_lastReport = text;
    });
}

void SampleServicesBehavior::OnDeleteAll() {
    Engine::Runtime::Current().GetSettings().DeleteAll();
    RefreshTable();
}

void SampleServicesBehavior::AchievementsEarned(const std::vector<AchievementNames>& achEarned) {
    std::string names;
    for (AchievementNames name : achEarned) names += std::string(AchievementNamesName(name)) + ", ";
    // Leading and trailing spaces and commas trimmed.
    const size_t first = names.find_first_not_of(", ");
    const size_t last = names.find_last_not_of(", ");
    // "Jump5, Jump10, " is cut to "Jump5, Jump10" and ended with a newline; an empty list leaves
    // just the newline.
    _earnedText = (first == std::string::npos ? std::string() : names.substr(first, last - first + 1)) + "\n";
}

void SampleServicesBehavior::RefreshTable() {
    _tableText.clear();
    // Percent is a fraction here: 0.6 is printed as 60.0%.
    for (const AchievementData& row : AchievementsController::Instance().GetAchievementsTable())
        _tableText += fmt::format("Achievement({}): Value={}({:.1f}%)\n", AchievementNamesName(row.Info.Id), row.Value, row.Percent * 100.0f);
}

}  // namespace GameServices
