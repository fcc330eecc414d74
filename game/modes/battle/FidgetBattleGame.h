#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/core/IGame.h"
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"
#include "game/modes/shared/OneShot.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/modes/shared/SceneLeave.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/services/BattleConfig.h"

namespace Engine {
class Transform;
}
namespace Common::BaseLogic::Managers {
class FakeLoadingController;
}
namespace Common::GameLogic::DailyQuestSystem {
class DailyQuestController;
}
namespace Common::GameLogic::BattleSystem {
class BattleController;
}
namespace Common::GameLogic::ScoreSystem {
class ScoreController;
}
namespace Common::GameLogic::BattleMode::LevelSystem {
class LevelController;
}

namespace Common::GameLogic::BattleMode::MainSystem {

// The game class of the battle scene "game_battle" and its IGame: sets the battle up behind the
// loading screen, counts "3", "2", "1", races the player against the opponent's countdown, ends
// with a win (the reward, then the next-battle offer) or a loss (the same offer), and handles
// leaving mid-race (the prompt, then the forfeit notice).
//
// Exactly once per scene load: one result (a win and the opponent's end in the same frame give
// the first one only), one payout (and only for a win), one next battle (one ticket spent, or one
// watched video), one way out. Leaving mid-race forfeits: the spent ticket is gone, nothing is
// paid, the won count stays. Every callback handed out is bound to this component through a
// handle; every delay belongs to it.
class FidgetBattleGame : public Engine::Component, public BaseLogic::Interface::IGame {
public:
    static constexpr double TopPanelsDelaySec = 0.2;   // the top bar shown to its money panel
    static constexpr double WinDelaySec = 0.5;         // the last press to the win screen
    static constexpr double FailDelaySec = 0.6;        // the opponent's end to the fail screen
    static constexpr double HideGameScreenDelaySec = 0.5;
    static constexpr const char* RaceMusicClip = "music_battle";

    Engine::Event<> OnPopAction;

    void SetConfigs(BattleSystem::BattleConfig battleConfig, ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig fidgetArcadeInfoConfig,
                    ScoreSystem::ScoreBonusConfig scoreBonusConfig);
    void SetControllers(BaseLogic::Managers::FakeLoadingController* fakeLoadingController, LevelSystem::LevelController* levelController,
                        ScoreSystem::ScoreController* scoreController, BattleSystem::BattleController* battleController);
    void SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue);
    // The daily quests that count this mode's wins (shown and collected in the home scene).
    void SetDailyQuests(DailyQuestSystem::DailyQuestConfig dailyQuestConfig, DailyQuestSystem::DailyQuestController* dailyQuestController);

    void StartGame() override;
    Engine::Task<void> InitialControllers();
    Engine::Task<void> InitialScreens();
    void ShowMenu();
    void OnPlayGame();
    void OnShowExit();
    void OnExitInMenu();
    void GetPop(Engine::Transform& clickPosition, Engine::Color color, bool isSuccess);
    void FinishLevel(bool isSuccess);
    void Win();
    void AddScore(int64_t scoreAdd);
    void ShowNewBattle();
    void ShowScreenLoadBattle();
    void Fail();
    void OnLoadDefaultMode();

    bool IsInitial() const { return _isInitial; }
    bool IsEndGame() const { return _isEndGame; }
    // "won", "lost", "forfeited", or empty while the battle runs.
    const char* Result() const;

protected:
    void Awake() override;

private:
    enum class Outcome { None, Won, Lost, Forfeited };

    LevelSystem::LevelController* Levels() const;
    void TopPanelsAfterMenu();
    void CloseExit();
    void HideGameScreen();
    void PayWinReward(int64_t reward);
    // The next battle's two ways in, once per scene load between them.
    void StartNextForVideo();
    void StartNextForTicket();
    void StopRaceMusic();

    BattleSystem::BattleConfig _battleConfig;
    ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig _fidgetArcadeInfoConfig;
    ScoreSystem::ScoreBonusConfig _scoreBonusConfig;
    Engine::Handle<BaseLogic::Managers::FakeLoadingController> _fakeLoadingController;
    Engine::Handle<LevelSystem::LevelController> _levelController;
    Engine::Handle<ScoreSystem::ScoreController> _scoreController;
    DailyQuestSystem::DailyQuestConfig _dailyQuestConfig;
    Engine::Handle<DailyQuestSystem::DailyQuestController> _dailyQuestController;
    Engine::Handle<BattleSystem::BattleController> _battleController;
    float _fakeTimeValue = 2.0f;
    float _fakeTimeStopValue = 1.9f;
    float _startSliderValue = 0.1f;
    bool _isEndGame = false;
    bool _isInitial = false;

    Outcome _outcome = Outcome::None;
    Flow::OneShot _raceStart;
    Flow::OneShot _winRewardPaid;
    Flow::OneShot _nextBattle;
    Flow::SceneLeave _leave;
};

}  // namespace Common::GameLogic::BattleMode::MainSystem
