/*
 * Turns calls from menus and scenes into state changes, scene loads, sound calls and scheduled
 * reminders. A scene's game starts through one routine reached by two paths: the first enable
 * covers the opening scene, and RestoreLoad arms a one-shot subscription for a later one. Init
 * should come before the state, debug flags or first-session flag are read, since it sets them
 * all. Music calls share one handle and a mode-music flag, which decide whether the next request
 * keeps, stops or replaces what is playing. Ticket reminders are scheduled by one call and then
 * watched by Update, which withdraws them when they fall due while the game runs.
 */
#include "game/core/GameManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "engine/time/WallClock.h"
#include "game/core/IGame.h"
#include "game/core/LocalizationLink.h"
#include "game/data/DataManager.h"
#include "game/services/AchievementsController.h"
#include "game/services/GameServiceManager.h"
#include "game/services/LeaderboardController.h"
#include "game/services/LeaderboardNames.h"
#include "game/services/NotificationManager.h"
#include "platform/sound/ISoundService.h"

namespace Common::BaseLogic::Managers::MainSystem {

using Engine::Log;
using NotificationSystem::NotificationManager;

namespace {
constexpr const char* kIsFirstSessionKey = "IsFirstSession";
// Local hour of each daily reminder, by id.
constexpr int kDailyReminderHours[GameManager::DailyReminderCount] = {18, 12, 19, 14, 10, 20};
}  // namespace

void GameManager::Awake() {
    GetWorld().MarkPersistent(&Owner());
    _idMusic = -1;
}

// The opening scene is not loaded through RestoreLoad, so its game is started from here. The flag
// keeps a later disable and enable of this object from starting the game a second time.
void GameManager::OnEnable() {
    Singleton::OnEnable();
    if (_firstEnableDone) return;
    _firstEnableDone = true;
    StartRoutine(StartGameAtEndOfFrame(true));
}

void GameManager::Init(bool isDebug, bool isFakeShop, StateGameEnum debugGameState, const std::string& musicAudioClip, float musicValue,
                       std::optional<RuntimeConsoleConfig> load) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    _runtimeConsoleConfig = std::move(load);
    // When no switches are passed in, this stays false, so RuntimeConfig still makes its own
    // single attempt to load them.
    _runtimeConfigLoaded = _runtimeConsoleConfig.has_value();
    _isDebug = isDebug;
    _isFakeShop = isFakeShop;
    SetStateGame(debugGameState);
    _idMusic = -1;
    // Outside a development build the debug arguments are overridden. SetStateGame has then run
    // twice, so listeners registered by now hear the debug state first and Menu second.
    if (!runtime.App().IsDevelopmentBuild) {
        SetStateGame(StateGameEnum::Menu);
        _isDebug = false;
        _isFakeShop = false;
    }
    if (!musicAudioClip.empty()) _idMusic = Platform::ISoundService::Current().PlayMusic(musicAudioClip, musicValue);
    Engine::Settings& settings = runtime.GetSettings();
    // The key must be tested before it is written below. On the first run it is absent and the
    // flag becomes true; on the next run the stored 1 makes it false. A second Init in the same
    // run would also find the key and clear the flag.
    _isFirstSession = !settings.HasKey(kIsFirstSessionKey);
    settings.SetInt(kIsFirstSessionKey, 1);
}

void GameManager::SetStateGame(StateGameEnum stateGame) {
    // Stored before the listeners are called, so one that reads CurrentStateGame sees the new
    // value. There is no check for an unchanged state: setting Menu over Menu notifies again.
    _currentStateGame = stateGame;
    _changeStatesListeners.Notify([&](Interface::IChangeState& l) { l.OnChangeState(stateGame); });
}

// Only the loading scene is requested here. The mode is stored first, so that code in that scene
// can read CurrentTypeGame and get the real target from GetNameScene.
void GameManager::LoadMode(TypeGameEnum typeGame) {
    SetStateGame(StateGameEnum::Menu);
    _currentTypeGame = typeGame;
    Engine::Runtime::Current().Scenes().LoadScene(LOADING_SCENE_NAME);
}

// DefaultMode and FreeMode share the scene "game_universal", so a scene name alone does not
// identify the mode; CurrentTypeGame does. A value outside the four cases logs an error and falls
// back to the default scene.
std::string GameManager::GetNameScene(TypeGameEnum typeGame) {
    switch (typeGame) {
        case TypeGameEnum::DefaultMode: return GAME_DEFAULT_MODE_SCENE_NAME;
        case TypeGameEnum::FreeMode: return GAME_FREE_MODE_SCENE_NAME;
        case TypeGameEnum::ArcadeMode: return GAME_ARCADE_MODE_SCENE_NAME;
        case TypeGameEnum::BattleMode: return GAME_BATTLE_MODE_SCENE_NAME;
    }
    Log::Error("Is not found scene name. Set scene game");
    return GAME_DEFAULT_MODE_SCENE_NAME;
}

void GameManager::RestoreLoad() {
    // A non-null token means a start is already pending. A second subscription would start the
    // same game twice.
    if (!_sceneLoadedToken.IsNull()) return;
    _sceneLoadedToken = Engine::Runtime::Current().Scenes().SceneLoaded.Subscribe(*this, &GameManager::OnSceneLoaded);
}

void GameManager::OnSceneLoaded(const std::string&) {
    // One load uses up the subscription. Clearing the token as well lets the next RestoreLoad
    // subscribe again; with the old token left in place it would return at once.
    Engine::Runtime::Current().Scenes().SceneLoaded.Unsubscribe(_sceneLoadedToken);
    _sceneLoadedToken = {};
    StartRoutine(StartGameAtEndOfFrame(false));
    Platform::ISoundService::Current().LevelWasLoaded();
}

Engine::Task<> GameManager::StartGameAtEndOfFrame(bool firstScene) {
    // StartGame is held back until the frame ends, so the search for the scene's IGame happens
    // after the rest of that frame's work.
    co_await Engine::EndOfFrame();
    if (auto* game = GetWorld().FindObjectOfType<Interface::IGame>()) {
        game->StartGame();
    } else if (firstScene) {
        Log::Error("<color=red>IGame object not found in scene! Game didn't launch..</color>");
    } else {
        Log::Error("IGame object not found in scene! Game didn't launch");
    }
    if (firstScene) co_await Engine::EndOfFrame();
}

const std::optional<RuntimeConsoleConfig>& GameManager::RuntimeConfig() {
    // The second flag records that a load was tried, not that it succeeded. Without it, an absent
    // or malformed resource would be looked up again on every call.
    if (!_runtimeConsoleConfig && !_runtimeConfigLoaded) {
        _runtimeConfigLoaded = true;
        _runtimeConsoleConfig = RuntimeConsoleConfig::Load(Engine::Runtime::Current().GetResources());
    }
    return _runtimeConsoleConfig;
}

// ---- games service -----------------------------------------------------------------------------

void GameManager::SingInService(std::function<void(bool)> resultAction, bool silent) {
    // The lambda owns the caller's callback and captures nothing of this object, so the answer can
    // be handled without the manager. The caller hears the result first, before the controllers
    // are attached and scores compared.
    GameServices::GameServiceManager::Instance().Auth([resultAction = std::move(resultAction)](bool result) {
        if (resultAction) resultAction(result);
        // A failed sign-in stops here, as does an answer that arrives once the service manager is
        // gone.
        if (!result || !GameServices::GameServiceManager::IsAwake()) return;
        GameServices::GameServiceManager& service = GameServices::GameServiceManager::Instance();
        service.SetAchievementsController(&GameServices::AchievementsController::Instance());
        service.SetLeaderboardController(&GameServices::LeaderboardController::Instance());
        // What could not reach the service before (signed out, a failed answer) goes now: the
        // earned achievements, and the stored score when the board holds less.
        GameServices::AchievementsController::Instance().ReportEarned();
        service.GetScore(GameServices::LeaderboardNames::Main, [](int64_t score) {
            // The score arrives in a later callback, so the managers are checked again instead of
            // relying on the check made at sign-in.
            if (!DataSystem::DataManager::IsAwake()) return;
            DataSystem::DataManager& data = DataSystem::DataManager::Instance();
            // The higher score wins on both sides. With 500 on the board and 300 stored, 500 is
            // stored; with 300 on the board and 500 stored, 500 is reported. Equal scores cause no
            // call.
            if (score > data.Score()) data.SetScore(score);
            else if (score < data.Score() && GameServices::GameServiceManager::IsAwake())
                GameServices::GameServiceManager::Instance().ReportScore(GameServices::LeaderboardNames::Main, data.Score(), [](bool success) {
                    Log::Info(std::string("Report progress is ") + (success ? "success" : "failed!"));
                });
        });
    }, silent);
}

void GameManager::SingInStart() {
    // The flag is not cleared afterwards, so the start-up attempt is made once per manager, even
    // if it fails.
    if (_isStartingSingIn) return;
    _isStartingSingIn = true;
    Log::Info("Attempt to log in");
    // The start-up sign-in never interrupts play: it is silent, and a player who signed out
    // stays signed out until they sign in from the menu.
    SingInService(nullptr, true);
}

void GameManager::ShowAchievements() {
    Log::Info("ShowAchievements");
    GameServices::GameServiceManager::ShowAchievements();
}

void GameManager::ShowLeaderboards() {
    Log::Info("ShowLeaderboards");
    GameServices::GameServiceManager::ShowLeaderboard();
}

// ---- music ---------------------------------------------------------------------------------------

void GameManager::PlayBackgroundSound(GameLogic::WallpaperSystem::TypeWallpaperEnum typeWallpaperEnum, const std::string& backGroundAudioClip) {
    Platform::ISoundService& sound = Platform::ISoundService::Current();
    if (_isModeMusic) {
        // A mode's own music (PlayModeMusic) gives way to the wallpaper's whatever its type.
        sound.StopAllMusic();
        _idMusic = Platform::ISoundService::NoHandle;
        _isModeMusic = false;
    }
    const bool playing = _idMusic != Platform::ISoundService::NoHandle;
    // The same wallpaper keeps its music running without a restart. Since the type begins as
    // Wallpaper1, music started by Init also plays on when Wallpaper1 is the first one requested.
    if (typeWallpaperEnum == _currentTypeWallpaper && playing) return;
    if (typeWallpaperEnum != _currentTypeWallpaper && playing) {
        sound.StopAllMusic();
        _idMusic = Platform::ISoundService::NoHandle;  // stopped music must not count as playing
    }
    // An empty clip leaves the handle as it is, which after a stop means silence. The type is
    // still stored, and a later call with the same type and a real clip starts it because nothing
    // counts as playing.
    if (!backGroundAudioClip.empty()) _idMusic = sound.PlayMusic(backGroundAudioClip, 1.0f);
    _currentTypeWallpaper = typeWallpaperEnum;
}

void GameManager::PlayModeMusic(const std::string& clip) {
    Platform::ISoundService& sound = Platform::ISoundService::Current();
    sound.StopAllMusic();
    _idMusic = clip.empty() ? Platform::ISoundService::NoHandle : sound.PlayMusic(clip, 1.0f);
    // Set for an empty clip too, so the next PlayBackgroundSound leaves chosen silence the same
    // way it leaves a mode's music.
    _isModeMusic = true;
}

// ---- notifications -------------------------------------------------------------------------------

std::string GameManager::Title() { return Engine::Runtime::Current().App().ProductName; }

std::string GameManager::LocalText(const std::string& key) { return LocalizationLink::GetLocalText(key); }

void GameManager::NotificationEverydayAndroid() {
    // Read once, so all six reminders count from the same date even if midnight passes during the
    // loop. Called on a Monday, they fall on Tuesday at 18, Wednesday at 12, and so on to Sunday
    // at 20. Each repeats after 168 hours, on its own weekday, which leaves Monday without one.
    const Engine::DateTime today = Engine::Runtime::Current().Wall().LocalNow().Date();
    const std::string title = Title();
    const std::string body = LocalText("push_every_day");
    for (int32_t i = 0; i < DailyReminderCount; ++i)
        NotificationManager::CreateSpecificTimeNotification(DailyReminderFirstId + i, title, body,
                                                            today.AddDays(i + 1).AddHours(kDailyReminderHours[i]), DailyRepeatSec);
}

void GameManager::NotificationEverydayIOS() {
    // A single reminder for tomorrow at 18:00, repeated weekly. It uses the first id of the
    // six-reminder series, so the two schedules are not independent.
    const Engine::DateTime tomorrow = Engine::Runtime::Current().Wall().LocalNow().Date().AddDays(1).AddHours(18);
    Log::Info(fmt::format("repeatInterval={}", DailyRepeatSec));
    NotificationManager::CreateSpecificTimeNotification(DailyReminderFirstId, Title(), LocalText("push_every_day"), tomorrow, DailyRepeatSec);
}

void GameManager::InitialNotificationAllTickets() {
    const Engine::DateTime time = Engine::Runtime::Current().Wall().LocalNow().AddSeconds(AllTicketsDelaySec);
    NotificationManager::CreateSpecificTimeNotification(AllTicketsNotificationId, Title(), LocalText("push_all_tickets"), time, TicketRepeatSec);
    // Update compares the clock with this copy of the due time. Scheduled at 12:00:00, the
    // reminder is due at 12:10:00.
    _timeCheckNotificationAllTickets = time;
    _isNeedCheckNotificationAllTickets = true;
}

void GameManager::CancelNotificationAllTickets() {
    NotificationManager::Cancel(AllTicketsNotificationId);
    // Ends the watch in Update, which would otherwise cancel again on every frame.
    _isNeedCheckNotificationAllTickets = false;
}

// The caller chooses the due time. One that is past or at most two seconds away is withdrawn by
// the next Update.
void GameManager::InitialNotificationAddTickets(Engine::DateTime time) {
    NotificationManager::CreateSpecificTimeNotification(AddTicketsNotificationId, Title(), LocalText("push_get_tickets"), time, TicketRepeatSec);
    _timeCheckNotificationAddTickets = time;
    _isNeedCheckNotificationAddTickets = true;
}

void GameManager::CancelNotificationAddTickets() {
    NotificationManager::Cancel(AddTicketsNotificationId);
    _isNeedCheckNotificationAddTickets = false;
}

void GameManager::Update() {
    // With no ticket reminder pending, the frame costs two flag tests and no clock read.
    if (!_isNeedCheckNotificationAllTickets && !_isNeedCheckNotificationAddTickets) return;
    const Engine::DateTime now = Engine::Runtime::Current().Wall().LocalNow();
    // The difference is due time minus now. For a reminder due at 12:10:00 it reaches 5 at
    // 12:09:55 and the reminder is cancelled. A time already passed gives a negative difference
    // and is cancelled too, for example when updates resume late.
    if (_isNeedCheckNotificationAllTickets && _timeCheckNotificationAllTickets.SecondsSince(now) <= AllTicketsWithdrawSec)
        CancelNotificationAllTickets();
    if (_isNeedCheckNotificationAddTickets && _timeCheckNotificationAddTickets.SecondsSince(now) <= AddTicketsWithdrawSec)
        CancelNotificationAddTickets();
}

}  // namespace Common::BaseLogic::Managers::MainSystem
