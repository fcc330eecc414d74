#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/core/IGame.h"
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"
#include "game/modes/arcade/LevelsArcadeConfig.h"
#include "game/modes/shared/OneShot.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/modes/shared/SceneLeave.h"
#include "game/modes/shared/ScoreBonusConfig.h"

namespace Engine {
class Transform;
}
namespace Common::BaseLogic::Managers {
class FakeLoadingController;
}
namespace Common::GameLogic::DailyQuestSystem {
class DailyQuestController;
}
namespace Common::GameLogic::ScoreSystem {
class ScoreController;
}

namespace Common::GameLogic::ArcadeMode::LevelSystem {
class LevelController;
}

namespace Common::GameLogic::ArcadeMode::MainSystem {

// The game class of the arcade scene "game_arcade" and its IGame: sets the level up behind the
// loading screen, shows the arcade menu, starts the countdown on Play, turns every press into
// haptics, progress and score, ends the level with a win (the streak goes on) or a loss (one
// rewarded extra time per level, then the fail screen and the streak back to level 1), pays the
// win screen's reward and leaves by reloading the arcade scene or the home scene.
//
// Exactly once per scene load: one start, one result (a win and a countdown end in one frame give
// the first of them), one payout, one leave. A won level counts from its last press and its
// reward is kept in the save (DataManager::BankLevelReward) until the win screen pays it, so a
// run that ends in between pays it at the next start; a leave asked for between the end of a
// level and its result screen waits for that screen.
class FidgetArcadeGame : public Engine::Component, public BaseLogic::Interface::IGame {
public:
    static constexpr double TopPanelsDelaySec = 0.2;
    static constexpr double LeaveDelaySec = 0.5;
    static constexpr double MenuRemoveDelaySec = 0.7;
    static constexpr double WinDelaySec = 0.5;
    static constexpr double FailDelaySec = 0.5;
    static constexpr double OfferDelaySec = 1.5;
    static constexpr double HideGameScreenDelaySec = 0.5;

    // After every press.
    Engine::Event<> OnPopAction;

    // Scene values.
    void SetConfigs(LevelSystem::LevelsArcadeConfig levelsConfig, ObjectSystem::FidgetArcadeInfoConfig fidgetArcadeInfoConfig,
                    ScoreSystem::ScoreBonusConfig scoreBonusConfig);
    void SetControllers(BaseLogic::Managers::FakeLoadingController* fakeLoadingController, LevelSystem::LevelController* levelController,
                        ScoreSystem::ScoreController* scoreController);
    void SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue);
    // The daily quests that count this mode's wins (shown and collected in the home scene).
    void SetDailyQuests(DailyQuestSystem::DailyQuestConfig dailyQuestConfig, DailyQuestSystem::DailyQuestController* dailyQuestController);

    void StartGame() override;
    Engine::Task<void> InitialControllers();
    Engine::Task<void> InitialScreens();
    void ShowMenu();
    void OnPlayGame();
    void GetPop(Engine::Transform& clickPosition, Engine::Color color, bool isSuccess);
    void FinishLevel(bool isSuccess);
    void FailTime(float timeShow);
    void Win(bool isNewRecord);
    void AddScore(int64_t scoreAdd);
    void OnLoadNextLevel();
    void FailShowPopupEndTime();
    void ShowFailTime(float timeShow);
    Engine::Task<void> ShowPopupEndTime(int32_t countTick, std::function<void()> onGetTimeAction, std::function<void()> onCancelTimeAction);
    void UpdateCurrentWallpaper();
    void OnLoadArcadeMode();
    void OnLoadRestartLevel();
    void OnLoadDefaultMode();
    // A test entry: wins the level in play.
    void TestWin() { FinishLevel(true); }

    bool IsInitial() const { return _isInitial; }
    bool IsEndGame() const { return _isEndGame; }
    bool IsShowedAddTime() const { return _isShowedAddTime; }
    // Rewarded offers are never made while ads are off (the developer switch or the no-ads purchase).
    static bool AreAdsDisabled();

protected:
    void Awake() override;

private:
    LevelSystem::LevelController* Levels() const;
    ScoreSystem::ScoreController* Score() const;
    void WireMenu();
    void WireGameScreen();
    void GiveTopBarBack(void (FidgetArcadeGame::*leave)());
    void TopPanelsAfterMenu();
    void LeaveFromMenu();
    void LeaveFromLevel();
    void OnGetExtraTime();
    void OnCancelExtraTime();
    void PayWinReward(int64_t reward);
    void RemoveMenu();
    // Where the analytics manager's SendLogString joins; until it does, one log line.
    static void SendLogString(const std::string& text);
    // The loading controller's ad step (interstitial) after a refused extra-time offer.
    void ShowAdsAfterRefusedOffer();

    LevelSystem::LevelsArcadeConfig _levelsConfig;
    ObjectSystem::FidgetArcadeInfoConfig _fidgetArcadeInfoConfig;
    ScoreSystem::ScoreBonusConfig _scoreBonusConfig;
    Engine::Handle<BaseLogic::Managers::FakeLoadingController> _fakeLoadingController;
    Engine::Handle<LevelSystem::LevelController> _levelController;
    Engine::Handle<ScoreSystem::ScoreController> _scoreController;
    DailyQuestSystem::DailyQuestConfig _dailyQuestConfig;
    Engine::Handle<DailyQuestSystem::DailyQuestController> _dailyQuestController;
    float _fakeTimeValue = 2.0f;
    float _fakeTimeStopValue = 1.9f;
    float _startSliderValue = 0.1f;
    bool _isEndGame = false;
    bool _isShowedAddTime = false;
    bool _isCheckPopFreeMode = false;
    bool _isInitial = false;
    bool _isWon = false;

    Flow::OneShot _gameStart;
    Flow::OneShot _failShown;
    Flow::OneShot _winRewardPaid;
    Flow::SceneLeave _leave;
};

}  // namespace Common::GameLogic::ArcadeMode::MainSystem
