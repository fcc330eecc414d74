#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/core/IGame.h"
#include "game/modes/classic/FidgetInformationsConfig.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelsConfig.h"
#include "game/modes/shared/OneShot.h"
#include "game/modes/shared/SceneLeave.h"
#include "game/modes/shared/ScoreBonusConfig.h"
#include "game/services/BattleConfig.h"
#include "game/progression/AvatarVariantType.h"
#include "game/progression/DailyQuestConfig.h"
#include "game/progression/DailyQuestInformationConfig.h"
#include "game/progression/AvatarShopConfig.h"
#include "game/progression/WallpaperConfig.h"

namespace Engine {
class Texture;
}
namespace Common::BaseLogic::Managers {
class FakeLoadingController;
}
namespace Common::BaseLogic::UISystem {
class GUIScreen;
}
namespace Common::GameLogic::DefaultMode::LevelSystem {
class LevelController;
}
namespace Common::GameLogic::ScoreSystem {
class ScoreController;
}
namespace Common::GameLogic::BattleSystem {
class BattleController;
}
namespace Common::GameLogic::DailyQuestSystem {
class DailyQuestController;
}

namespace Common::GameLogic::DefaultMode::MainSystem {

class ClassicBattleEntry;

// The game class of the home scene "game_universal" and its IGame: sets the scene up behind the
// loading screen, shows the menu (or, before the first win, starts the first level at once), runs
// a Classic level or a Free board, turns every reported press into haptics, level progress and
// score, ends a Classic level with the win screen, pays rewards and leaves by reloading the scene
// (the next level is a fresh load built from the saved level counters).
//
// Scene values (configurations, controllers, loading times) are set before the object becomes
// active. Everything it schedules (routines, delayed calls) belongs to this component, and every
// callback it hands to a screen or controller is bound to it through a handle (FlowCallback), so
// nothing reaches it once the scene is torn down. A screen that is not in the scene is skipped:
// the entry points that would open it do nothing. Per scene load one game starts, one leave
// runs and a won level is paid once.
class FidgetGame : public Engine::Component, public BaseLogic::Interface::IGame {
public:
    // Real-time delays of the flow.
    static constexpr double PlayStartDelaySec = 0.75;     // menu's play to the live board
    static constexpr double WinDelaySec = 0.5;            // last press to the win screen
    static constexpr double HideGameScreenDelaySec = 0.6;  // the game screen's hide animation
    static constexpr double LeaveDelaySec = 0.5;          // a leave to the scene reload
    static constexpr double TopPanelsDelaySec = 0.2;      // menu shown to the money panel
    // The ticket cap shown by the menu until the battle configuration joins the scene.
    static constexpr int32_t DefaultMaxTickets = 3;

    // Called after every reported press (the Free-mode tutorial listens to it).
    Engine::Event<> OnPopAction;

    // Scene values.
    void SetConfigs(LevelSystem::LevelsConfig levelsConfig, ObjectSystem::FidgetInformationsConfig fidgetInformationsConfig,
                    ScoreSystem::ScoreBonusConfig scoreBonusConfig);
    void SetControllers(BaseLogic::Managers::FakeLoadingController* fakeLoadingController, LevelSystem::LevelController* levelController,
                        ScoreSystem::ScoreController* scoreController);
    // The tickets and the way into a battle (both may be absent: the Battle entry then does nothing).
    void SetBattle(BattleSystem::BattleController* battleController, ClassicBattleEntry* battleEntry, BattleSystem::BattleConfig battleConfig);
    // The daily quests of the home scene: their rules and titles, and the scene's controller.
    void SetDailyQuests(DailyQuestSystem::DailyQuestConfig dailyQuestConfig, DailyQuestSystem::DailyQuestInformationConfig dailyQuestInformationConfig,
                        DailyQuestSystem::DailyQuestController* dailyQuestController);
    // The loading screen's duration and the time at which it waits for the set-up (seconds), and
    // the progress it starts from (0..1).
    void SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue);
    // The wallpaper table and the avatar shop (the avatar controller is the scene's
    // AvatarController::Find()).
    void SetProgressionConfigs(WallpaperSystem::WallpaperConfig wallpaperConfig, AvatarSystem::AvatarShopConfig avatarShopConfig);
    const WallpaperSystem::WallpaperConfig& GetWallpaperConfig() const { return _wallpaperConfig; }
    const AvatarSystem::AvatarShopConfig& GetAvatarShopConfig() const { return _avatarShopConfig; }
    // Shows the saved current wallpaper behind the board and plays its music (the shop calls it
    // after a selection).
    void UpdateCurrentWallpaper();

    // IGame: starts the set-up behind the loading screen.
    void StartGame() override;

    Engine::Task<void> InitialControllers();
    Engine::Task<void> InitialScreens();
    // The loading screen's end: the menu, or the first level at once on a fast start.
    void ShowMenu();
    void OnPlayGameDefaultMode();
    void OnPlayGameFreeMode(int32_t indexLevel);
    Engine::Task<void> InitialTutor();
    // The board's report of a press.
    void GetPop(Engine::Vector3 position, Engine::Color color, bool isFreeMode);
    // Ends the Classic level; a Classic level cannot be lost, so only a success ends it.
    void FinishLevel(bool isSuccess);
    // The rate-us prompt is due and has not come in this run.
    bool CheckShowRateUs() const;
    void Win();
    // The level score becomes total score and coins, one for one.
    void AddScore(int64_t scoreAdd);
    void OnLoadNextLevel();
    void OnLoadDefaultMode();
    void OnLoadArcadeMode();
    void OnLoadBattleMode();

    // Set-up has finished; the loading screen may end.
    bool IsInitial() const { return _isInitial; }
    // No Classic level or Free board has begun and no leave either: a battle may still be entered.
    bool CanEnterBattle() const { return !_leave.IsLeaving() && !_gameStart.IsTaken(); }

protected:
    void Awake() override;

private:
    LevelSystem::LevelController* Levels() const;
    ScoreSystem::ScoreController* Score() const;
    // Shows the top bar's settings and the menu again and hides `screen`.
    void BackToMenu(BaseLogic::UISystem::GUIScreen* screen);
    // The one game (Classic level or Free board) of this scene load; false once one has begun or
    // a leave has.
    bool BeginGame();
    void LeaveClassicLevel();
    void LeaveFreeMode();
    void WireMenu();
    void WireSelectFree();
    void OpenFreeSelection();
    void CloseFreeSelection();
    void StartDefaultLevelNow();
    void ShowGameScreenDefaultMode();
    void ShowGameScreenFreeMode();
    void GiveTopBarBack(void (FidgetGame::*leave)());
    void TutorNextStep();
    void PayWinReward(int64_t reward);
    void TopPanelsAfterMenu();
    void HideGameScreenDefaultMode();
    // Daily quests: the controller's set-up, the menu's panel and the popup.
    void InitialDailyQuests();
    void WireDailyQuestMenu();
    void WireDailyQuestPopup();
    // True when the popup opened in place of the menu (the first popup, or a quest completed since).
    bool ShowDailyQuestFirst();
    void OpenDailyQuest();
    // Hides the settings and the menu at once and shows `screen` (nothing when it is absent).
    void ReplaceMenuWith(BaseLogic::UISystem::GUIScreen* screen);
    void CloseDailyQuest();
    void OnDailyQuestAvatarWon(AvatarSystem::AvatarVariantType avatar);
    void WireNewSkin();
    void WireShop();
    void OpenShop();
    void CloseShop();
    void CloseNewSkin();
    // The avatar camera's live picture; null in a scene without avatars.
    std::shared_ptr<Engine::Texture> AvatarTexture() const;

    LevelSystem::LevelsConfig _levelsConfig;
    ObjectSystem::FidgetInformationsConfig _fidgetInformationsConfig;
    ScoreSystem::ScoreBonusConfig _scoreBonusConfig;
    WallpaperSystem::WallpaperConfig _wallpaperConfig;
    AvatarSystem::AvatarShopConfig _avatarShopConfig;
    Engine::Handle<BaseLogic::Managers::FakeLoadingController> _fakeLoadingController;
    Engine::Handle<LevelSystem::LevelController> _levelController;
    Engine::Handle<ScoreSystem::ScoreController> _scoreController;
    Engine::Handle<BattleSystem::BattleController> _battleController;
    Engine::Handle<ClassicBattleEntry> _battleEntry;
    BattleSystem::BattleConfig _battleConfig = BattleSystem::BattleConfig::Default();
    DailyQuestSystem::DailyQuestConfig _dailyQuestConfig;
    DailyQuestSystem::DailyQuestInformationConfig _dailyQuestInformationConfig;
    Engine::Handle<DailyQuestSystem::DailyQuestController> _dailyQuestController;
    float _fakeTimeValue = 2.0f;      // seconds
    float _fakeTimeStopValue = 1.9f;  // seconds
    float _startSliderValue = 0.1f;
    bool _isEndGame = false;
    bool _isShowedAddTime = false;
    bool _isCheckPopFreeMode = false;
    bool _isInitial = false;

    Flow::OneShot _gameStart;      // a Classic level or Free board began in this scene load
    Flow::SceneLeave _leave;       // a reload has been asked for
    Flow::OneShot _winRewardPaid;  // the won level's reward
    std::function<void()> _tutorNextStep;
    Engine::SubscriptionToken _tutorNextStepToken;
};

}  // namespace Common::GameLogic::DefaultMode::MainSystem
