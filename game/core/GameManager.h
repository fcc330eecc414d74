#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "game/core/IChangeState.h"
#include "game/core/ListenerList.h"
#include "game/core/RuntimeConsoleConfig.h"
#include "game/core/Singleton.h"
#include "game/core/StateGameEnum.h"
#include "game/core/TypeGameEnum.h"
#include "game/progression/TypeWallpaperEnum.h"

namespace Common::BaseLogic::Managers::MainSystem {

// The entry of the game: holds the game state and mode, loads a mode's scene through "loading",
// starts the scene's IGame one frame after it loaded, plays the menu and wallpaper music, signs
// in to the games service and keeps the daily and ticket reminders. Lives for the whole run.
class GameManager : public Utilities::Singleton<GameManager> {
public:
    static constexpr const char* GAME_DEFAULT_MODE_SCENE_NAME = "game_universal";
    static constexpr const char* GAME_FREE_MODE_SCENE_NAME = "game_universal";
    static constexpr const char* GAME_ARCADE_MODE_SCENE_NAME = "game_arcade";
    static constexpr const char* GAME_BATTLE_MODE_SCENE_NAME = "game_battle";
    static constexpr const char* LOADING_SCENE_NAME = "loading";

    // Reminder ids and timing.
    static constexpr int32_t DailyReminderFirstId = 0;
    static constexpr int32_t DailyReminderCount = 6;
    static constexpr int32_t AddTicketsNotificationId = 100;
    static constexpr int32_t AllTicketsNotificationId = 200;
    static constexpr double DailyRepeatSec = 168.0 * 3600.0;
    static constexpr double TicketRepeatSec = 24.0 * 3600.0;
    static constexpr double AllTicketsDelaySec = 10.0 * 60.0;
    // A reminder this close to its time while the app runs is withdrawn instead of shown.
    static constexpr double AllTicketsWithdrawSec = 5.0;
    static constexpr double AddTicketsWithdrawSec = 2.0;

    void Init(bool isDebug, bool isFakeShop, StateGameEnum debugGameState, const std::string& musicAudioClip, float musicValue,
              std::optional<RuntimeConsoleConfig> load);

    StateGameEnum CurrentStateGame() const { return _currentStateGame; }
    TypeGameEnum CurrentTypeGame() const { return _currentTypeGame; }
    bool IsFirstSession() const { return _isFirstSession; }
    bool IsDebug() const { return _isDebug; }
    bool IsFakeShop() const { return _isFakeShop; }
    bool NeedSkipMenu() const { return _needSkipMenu; }
    bool NeedShowDailyQuest() const { return _needShowDailyQuest; }
    int32_t IdMusic() const { return _idMusic; }

    void SetStateGame(StateGameEnum stateGame);
    void SetTypeGame(TypeGameEnum typeGame) { _currentTypeGame = typeGame; }
    void ClearMode() { _currentTypeGame = TypeGameEnum::DefaultMode; }
    void ClearCurrentMainGame() { SetStateGame(StateGameEnum::Menu); }
    void LoadDefaultMode() { LoadMode(TypeGameEnum::DefaultMode); }
    void LoadFreeMode() { LoadMode(TypeGameEnum::FreeMode); }
    void LoadArcadeMode() { LoadMode(TypeGameEnum::ArcadeMode); }
    void LoadBattleMode() { LoadMode(TypeGameEnum::BattleMode); }
    static std::string GetNameScene(TypeGameEnum typeGame);
    // Starts the next loaded scene's game one frame after it has loaded. Calling it again before
    // that scene loads does nothing more: the game is started once.
    void RestoreLoad();

    void AddStateListener(Interface::IChangeState* listener) { _changeStatesListeners.Add(listener); }
    // Removes a state listener (the name is historical).
    void RemoveProgressListener(Interface::IChangeState* listener) { _changeStatesListeners.Remove(listener); }

    void SetFastStart() { _needSkipMenu = true; }
    void ResetFastStart() { _needSkipMenu = false; }
    void SetNeedShowDailyQuest(bool isNeedShow) { _needShowDailyQuest = isNeedShow; }
    // The developer switches, loaded on first use when not held; none when the resource is absent.
    const std::optional<RuntimeConsoleConfig>& RuntimeConfig();

    void SingInService(std::function<void(bool)> resultAction, bool silent);
    void SingInStart();
    void ShowAchievements();
    void ShowLeaderboards();

    void PlayBackgroundSound(GameLogic::WallpaperSystem::TypeWallpaperEnum typeWallpaperEnum, const std::string& backGroundAudioClip);
    // A mode's own music in place of the wallpaper's (empty: silence); the next
    // PlayBackgroundSound brings the wallpaper's back.
    void PlayModeMusic(const std::string& clip);

    void InitialNotificationAllTickets();
    void CancelNotificationAllTickets();
    void InitialNotificationAddTickets(Engine::DateTime time);
    void CancelNotificationAddTickets();
    void InitialNotifications() { NotificationEverydayAndroid(); }
    void NotificationEverydayAndroid();
    void NotificationEverydayIOS();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void LoadMode(TypeGameEnum typeGame);
    Engine::Task<> StartGameAtEndOfFrame(bool firstScene);
    void OnSceneLoaded(const std::string& sceneName);
    static std::string Title();
    static std::string LocalText(const std::string& key);

    bool _isDebug = true;
    bool _isFakeShop = true;
    bool _isNeedCheckNotificationAddTickets = false;
    Engine::DateTime _timeCheckNotificationAddTickets;
    bool _isNeedCheckNotificationAllTickets = false;
    Engine::DateTime _timeCheckNotificationAllTickets;
    StateGameEnum _currentStateGame = StateGameEnum::Menu;
    TypeGameEnum _currentTypeGame = TypeGameEnum::DefaultMode;
    bool _isFirstSession = false;
    Utilities::ListenerList<Interface::IChangeState> _changeStatesListeners;
    std::optional<RuntimeConsoleConfig> _runtimeConsoleConfig;
    bool _runtimeConfigLoaded = false;
    bool _needSkipMenu = false;
    bool _needShowDailyQuest = false;
    bool _isStartingSingIn = false;
    GameLogic::WallpaperSystem::TypeWallpaperEnum _currentTypeWallpaper = GameLogic::WallpaperSystem::TypeWallpaperEnum::Wallpaper1;
    int32_t _idMusic = -1;
    bool _isModeMusic = false;
    bool _firstEnableDone = false;
    Engine::SubscriptionToken _sceneLoadedToken;
};

}  // namespace Common::BaseLogic::Managers::MainSystem
