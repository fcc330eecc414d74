#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/services/IAchievementGlobalEarnedListener.h"

namespace GameServices {

// The developer's test panel of the games service (the console drives it; the game's screens do
// not use it). When it starts it sets up the achievements controller with the authored table and
// becomes its earn listener. Its buttons open the service's views, count the Jump and TakeStar
// statistics up, report a growing test score and delete every stored setting.
class SampleServicesBehavior : public Engine::Component, public IAchievementGlobalEarnedListener {
public:
    static constexpr int64_t FirstTestScore = 100;
    static constexpr int64_t TestScoreStep = 2;

    // What Start does, for a panel driven before its first frame; once.
    void Open();
    void OnShowAchievements();
    void OnShowLeaderboards();
    void OnIncrementJump();
    void OnIncrementTakeStar();
    void OnReportScore();
    void OnDeleteAll();
    void AchievementsEarned(const std::vector<AchievementNames>& achEarned) override;

    // One line per achievement: "Achievement(Jump5): Value=3(60.0%)".
    const std::string& TableText() const { return _tableText; }
    // The names of the achievements the last increment earned: "Jump5, Jump10".
    const std::string& EarnedText() const { return _earnedText; }
    int64_t LastTestScore() const { return _testScore; }
    const std::string& LastReport() const { return _lastReport; }

protected:
    void Start() override;
    // Gives the earned achievements back to the game's banner.
    void OnDestroy() override;

private:
    void RefreshTable();

    std::string _tableText;
    std::string _earnedText;
    std::string _lastReport;
    int64_t _testScore = FirstTestScore;
    bool _opened = false;
};

}  // namespace GameServices
