// FidgetArcadeGame, the arcade scene's flow. Sections, in the order a scene load runs through them:
//   scene values ... SetConfigs, SetControllers, SetLoadingValues
//   set-up ......... StartGame, InitialControllers, InitialScreens, WireMenu, WireGameScreen
//   menu ........... ShowMenu, TopPanelsAfterMenu
//   play ........... OnPlayGame, GetPop, FinishLevel
//   loss ........... FailTime, FailShowPopupEndTime, ShowPopupEndTime, ShowFailTime
//   win ............ Win, PayWinReward, AddScore
//   leaving ........ LeaveFromMenu, LeaveFromLevel, OnLoad...
#include "game/modes/arcade/FidgetArcadeGame.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/arcade/LevelController.h"
#include "game/modes/shared/FlowCallback.h"
#include "game/modes/shared/FlowScreens.h"
#include "game/modes/shared/GameScreenWiring.h"
#include "game/modes/shared/ScoreController.h"
#include "game/modes/shared/SceneLoadingStart.h"
#include "game/modes/shared/ScreenBatch.h"
#include "game/progression/DailyQuestController.h"
#include "game/progression/WallpaperMusic.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/TotalScoreReporter.h"
#include "game/services/VibrationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/arcade/PopupEndTime.h"
#include "game/ui/screens/arcade/ScreenFailArcadeMode.h"
#include "game/ui/screens/arcade/ScreenGameArcadeMode.h"
#include "game/ui/screens/arcade/ScreenMenuArcadeMode.h"
#include "game/ui/screens/arcade/ScreenWinArcadeMode.h"
#include "game/ui/screens/home/ScreenTop.h"
#include "platform/sound/ISoundService.h"

namespace Common::GameLogic::ArcadeMode::MainSystem {

namespace {

using BaseLogic::Managers::FakeLoadingController;
using BaseLogic::Managers::VibrationManager;
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
using BaseLogic::Managers::MainSystem::TypeGameEnum;
using BaseLogic::UISystem::GUIController;
using BaseLogic::UISystem::GameScreen::PopupEndTime;
using BaseLogic::UISystem::GameScreen::ScreenFailArcadeMode;
using BaseLogic::UISystem::GameScreen::ScreenGameArcadeMode;
using BaseLogic::UISystem::GameScreen::ScreenWinArcadeMode;
using BaseLogic::UISystem::MenuScreen::ScreenMenuArcadeMode;
using BaseLogic::UISystem::MenuScreen::ScreenTop;
using Flow::FlowCallback;
using Flow::FlowScreens;
using LevelSystem::LevelController;
using ScoreSystem::ScoreController;

// The stored level counts from zero, while the menu and game screens show it plus one, so a player
// on screen level 1 is sent to analytics as "0". The value is read at the moment of the call, so
// each caller's order relative to a level change decides which level the event names.
std::string LevelNumber() { return std::to_string(DataManager::Instance().LastArcadeLevel()); }

}  // namespace

void FidgetArcadeGame::Awake() { Owner().SetAsFirstSibling(); }

// Everything handed over by the setters is read once StartGame runs: the controllers at once, the
// loading values when the loading options are built, the configs when the level and score
// controllers are initialised. A setter called after that point comes too late for this scene
// load.
void FidgetArcadeGame::SetConfigs(LevelSystem::LevelsArcadeConfig levelsConfig, ObjectSystem::FidgetArcadeInfoConfig fidgetArcadeInfoConfig,
                                  ScoreSystem::ScoreBonusConfig scoreBonusConfig) {
    _levelsConfig = std::move(levelsConfig);
    _fidgetArcadeInfoConfig = std::move(fidgetArcadeInfoConfig);
    _scoreBonusConfig = std::move(scoreBonusConfig);
}

void FidgetArcadeGame::SetControllers(FakeLoadingController* fakeLoadingController, LevelController* levelController, ScoreController* scoreController) {
    _fakeLoadingController = fakeLoadingController;
    _levelController = levelController;
    _scoreController = scoreController;
}

void FidgetArcadeGame::SetDailyQuests(DailyQuestSystem::DailyQuestConfig dailyQuestConfig, DailyQuestSystem::DailyQuestController* dailyQuestController) {
    _dailyQuestConfig = std::move(dailyQuestConfig);
    _dailyQuestController = dailyQuestController;
}

void FidgetArcadeGame::SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue) {
    _fakeTimeValue = fakeTimeValueSec;
    _fakeTimeStopValue = fakeTimeStopValueSec;
    _startSliderValue = startSliderValue;
}

LevelController* FidgetArcadeGame::Levels() const { return _levelController.Get(); }
ScoreController* FidgetArcadeGame::Score() const { return _scoreController.Get(); }

// A runtime config that is absent counts as the developer switch being off, which leaves the
// stored flag to decide alone.
bool FidgetArcadeGame::AreAdsDisabled() {
    const auto& config = GameManager::Instance().RuntimeConfig();
    return (config && config->DisableAds) || DataManager::Instance().IsAdsDisabled();
}

void FidgetArcadeGame::SendLogString(const std::string& text) {
    Common::BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send(text);
}

// ---- set-up ---------------------------------------------------------------------------------------

void FidgetArcadeGame::StartGame() {
    // These three are dereferenced without further checks during set-up, so a scene that lacks one
    // stops here with an exception. The daily-quest controller is not on the list: FinishLevel
    // skips the quest step when there is none.
    if (!_fakeLoadingController || !_levelController || !_scoreController)
        throw std::logic_error("FidgetArcadeGame::StartGame: set the scene's controllers (SetControllers) before the game starts");
    StartRoutine(InitialControllers());
}

// Runs the set-up as a coroutine behind the loading screen. The loading start is awaited first,
// then the level and score controllers are initialised, then the screens are made, because the
// wiring of the screens reads values from the initialised level controller. The callbacks hold a
// handle to this object instead of a bare pointer, as they can be called after the scene's object
// is gone.
Engine::Task<void> FidgetArcadeGame::InitialControllers() {
    _isInitial = false;
    const Engine::Handle<FidgetArcadeGame> self(this);
    // Built and started outside the co_await expression: g++ 12 destroys temporaries made inside
    // one twice.
    Flow::SceneLoadingStart::Options loading{.fakeTimeValueSec = _fakeTimeValue,
                                             .startSliderValue = _startSliderValue,
                                             .fakeTimeStopValueSec = _fakeTimeStopValue,
                                             .onEnd = FlowCallback::To(*this, &FidgetArcadeGame::ShowMenu),
                                             .mayFinish = [self] { return self && self->_isInitial; },
                                             .modeQuests = _dailyQuestController,
                                             .modeQuestConfig = _dailyQuestConfig};
    // The task is a named local so that it outlives the suspension below. Its mayFinish callback
    // answers true only after the last statement of this coroutine has set _isInitial, and
    // ShowMenu is given as the step for the end of loading.
    Engine::Task<void> loadingStart = Flow::SceneLoadingStart::Run(_fakeLoadingController, std::move(loading));
    co_await loadingStart;
    GameManager::Instance().SetTypeGame(TypeGameEnum::ArcadeMode);
    DataManager& data = DataManager::Instance();
    // Two ways into the end of a level are set here: the countdown's end calls FinishLevel(false),
    // and each press reaches GetPop, which calls FinishLevel(true) when the press completes the
    // level.
    Levels()->Init(
        data.LastArcadeLevel(), data.LastTypeFidgetArcade(), _levelsConfig, _fidgetArcadeInfoConfig,
        [self] {
            if (self) self->FinishLevel(false);
        },
        FlowCallback::To(*this, &FidgetArcadeGame::GetPop));
    Score()->Init(_scoreBonusConfig);
    // The daily-quest controller joins the set-up here (automatic update off, the data manager's
    // CountCompleteForUnlock as its count) once it exists.

    co_await InitialScreens();
    UpdateCurrentWallpaper();

    Score()->SetLevelScore(0);
    _isEndGame = false;
    _isShowedAddTime = false;
    // Has to stay last: it lets the loading screen finish, and the menu should find its screens
    // wired and the score and result flags reset by then.
    _isInitial = true;
}

// Without a GUIController this returns early and set-up still goes on to the end, so _isInitial is
// set and loading is not held up. The later steps look each screen up again and check the result
// before calling into it.
Engine::Task<void> FidgetArcadeGame::InitialScreens() {
    if (!GUIController::IsAwake()) {
        Engine::Log::Error("FidgetArcadeGame: the scene has no GUIController; the game runs without screens");
        co_return;
    }
    Flow::ScreenBatch screens(*this);
    screens.Create<ScreenMenuArcadeMode>("ScreenMenuArcadeMode")
        .Create<ScreenTop>("ScreenTop")
        .Create<ScreenGameArcadeMode>("ScreenGameArcadeMode")
        .Create<ScreenWinArcadeMode>("ScreenWinArcadeMode")
        .Create<ScreenFailArcadeMode>("ScreenFailArcadeMode");
    // Both wiring methods look the screens up by type, so they can run only after the whole batch
    // has been made.
    co_await screens.AllMade();
    WireMenu();
    WireGameScreen();
}

void FidgetArcadeGame::WireMenu() {
    ScreenMenuArcadeMode* menu = FlowScreens::Found<ScreenMenuArcadeMode>();
    if (!menu || !Levels()) return;
    const DataManager& data = DataManager::Instance();
    // Level and record are stored from zero and shown from one: a stored 0 appears as level 1, a
    // stored record of 4 as 5. The time and round count come from the level controller, which
    // InitialControllers has initialised before this point.
    menu->Init(data.LastArcadeLevel() + 1, data.RecordArcadeLevel() + 1, Levels()->TimeLevel(), Levels()->CountRound());
    menu->InitAction(FlowCallback::To(*this, &FidgetArcadeGame::OnPlayGame), FlowCallback::To(*this, &FidgetArcadeGame::LeaveFromMenu));
}

void FidgetArcadeGame::WireGameScreen() {
    ScreenGameArcadeMode* screen = FlowScreens::Found<ScreenGameArcadeMode>();
    if (!screen || !Levels()) return;
    const DataManager& data = DataManager::Instance();
    screen->Init(data.LastArcadeLevel() + 1, data.RecordArcadeLevel() + 1, Levels()->TimeLevel(), Levels()->CountRound());
    // The subscribe callbacks live in the screen and may outlast the level controller, so they
    // capture a handle and look it up on each call; once the controller is gone they do nothing.
    const Engine::Handle<LevelController> levels(Levels());
    const auto services = Flow::GameScreenWiring::ServicesFor(Score());
    screen->InitAction(
        FlowCallback::To(*this, &FidgetArcadeGame::LeaveFromLevel),
        [levels](BaseLogic::Interface::IProgressListener* listener, bool isAdd) {
            if (LevelController* l = levels.Get()) l->OnChangeProgressListener(listener, isAdd);
        },
        [levels](BaseLogic::Interface::ITimerListener* listener, bool isAdd) {
            if (LevelController* l = levels.Get()) l->OnChangeTimeLevelListener(listener, isAdd);
        },
        services.instantiateFromPool, services.destroyFromPool);
}

// ---- menu ---------------------------------------------------------------------------------------

void FidgetArcadeGame::ShowMenu() {
    GameManager& game = GameManager::Instance();
    // The request to skip the menu is only cleared here; the menu is shown either way, so the
    // request does not carry over into a later scene load.
    if (game.NeedSkipMenu()) game.ResetFastStart();
    FlowScreens::Show(FlowScreens::Found<ScreenMenuArcadeMode>());
    FlowScreens::Show(FlowScreens::Found<ScreenTop>());
    AfterRealSeconds(TopPanelsDelaySec, [this] { TopPanelsAfterMenu(); });
}

void FidgetArcadeGame::TopPanelsAfterMenu() {
    ScreenTop* top = FlowScreens::Found<ScreenTop>();
    if (!top) return;
    // Play may have been pressed within these 0.2 s: the back button then leaves the level.
    GiveTopBarBack(_gameStart.IsTaken() ? &FidgetArcadeGame::LeaveFromLevel : &FidgetArcadeGame::LeaveFromMenu);
    top->ShowMoneyPanel();
}

// The top bar has one back button whose meaning changes with the phase. Showing it again with
// another method is how OnPlayGame turns it from leaving the menu into leaving the level.
void FidgetArcadeGame::GiveTopBarBack(void (FidgetArcadeGame::*leave)()) {
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowBackButton(FlowCallback::To(*this, leave));
}

// ---- play ---------------------------------------------------------------------------------------

void FidgetArcadeGame::OnPlayGame() {
    // The order of the tests matters: a press during a leave is refused before it can use up the
    // single start, and Take then lets only one press through. From here on _gameStart.IsTaken()
    // also tells LeaveFromMenu and TopPanelsAfterMenu that play has begun.
    if (_leave.IsLeaving() || !_gameStart.Take() || !Levels()) return;
    if (ScreenMenuArcadeMode* menu = FlowScreens::Found<ScreenMenuArcadeMode>()) {
        menu->HideStartButton();
        AfterRealSeconds(MenuRemoveDelaySec, [this] { RemoveMenu(); });
    }
    GiveTopBarBack(&FidgetArcadeGame::LeaveFromLevel);
    Levels()->StartLevel();
    if (ScreenGameArcadeMode* screen = FlowScreens::Found<ScreenGameArcadeMode>()) {
        screen->ShowForceAnimation();
        FlowScreens::Show(screen);
    }
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

void FidgetArcadeGame::RemoveMenu() { FlowScreens::Remove<ScreenMenuArcadeMode>(); }

// Handles one press from haptics to score. Only the progress step depends on the level still
// running; presses made after the result still vibrate, add to the level score and raise
// OnPopAction.
void FidgetArcadeGame::GetPop(Engine::Transform& clickPosition, Engine::Color, bool isSuccess) {
    VibrationManager::Instance().TriggerMediumImpact();
    if (!_isEndGame && !_leave.IsLeaving()) {
        if (LevelController* levels = Levels(); levels && levels->KillItem(clickPosition, isSuccess)) FinishLevel(true);
    }
    if (ScoreController* score = Score()) {
        // Runs after FinishLevel, so the reward banked there does not yet hold the points of the
        // winning press. Banking the full level total again below brings them in: with 50 points
        // before the press and 5 for it, FinishLevel banks 50 and this step banks 55.
        score->AddLevelScore(false, clickPosition.Position());
        // A won level's reward (the winning press included) is kept in the save until paid.
        if (_isWon && !_winRewardPaid.IsTaken()) DataManager::Instance().BankLevelReward(score->CountLevelScore());
    }
    OnPopAction.Invoke();
}

void FidgetArcadeGame::FinishLevel(bool isSuccess) {
    // One result per level: whichever of the last target and the countdown's end comes first.
    if (_isEndGame) return;
    // Set before anything else so that a second call, from the countdown or another press, returns
    // at the top. It also holds back LeaveFromLevel until the result is settled, and only
    // OnGetExtraTime clears it again during a level.
    _isEndGame = true;
    GameManager::Instance().SetStateGame(StateGameEnum::Pause);
    if (!isSuccess) {
        FailTime(FailDelaySec);
        VibrationManager::Instance().TriggerFailure();
        return;
    }
    _isWon = true;
    DataManager& data = DataManager::Instance();
    // The progress is saved now and not in Win, so a run that ends during the 0.5 s delay keeps
    // the won level. The record answer is available only from this call, which is why it is
    // carried into the delayed Win.
    const bool isNewRecord = data.LevelUpArcadeLevel();
    if (LevelController* levels = Levels()) data.SetLastTypeFidgetArcade(levels->CurrentFidgetType());
    if (ScoreController* score = Score()) data.BankLevelReward(score->CountLevelScore());
    AfterRealSeconds(WinDelaySec, [this, isNewRecord] { Win(isNewRecord); });
    VibrationManager::Instance().TriggerSuccess();
    if (DailyQuestSystem::DailyQuestController* quests = _dailyQuestController.Get())
        quests->IncrementDailyQuest(DailyQuestSystem::DailyQuestTypeEnum::CompleteLevelArcadeMode, 1);
    SendLogString("CompleteArcade_" + LevelNumber());
}

// ---- loss ---------------------------------------------------------------------------------------

void FidgetArcadeGame::FailTime(float timeShow) {
    if (_isShowedAddTime || AreAdsDisabled()) {
        ShowFailTime(timeShow);
        return;
    }
    // Marked before the popup exists, so the refusal path, which calls FailTime again, finds it
    // set and reaches the fail screen instead of making another offer.
    _isShowedAddTime = true;
    FailShowPopupEndTime();
}

void FidgetArcadeGame::FailShowPopupEndTime() {
    AfterRealSeconds(OfferDelaySec, [this] {
        // State may have changed during the delay, so both conditions are tested when the timer
        // fires and not when it is set.
        if (_leave.IsLeaving() || !Levels()) return;
        SendLogString("EndTimeArcade_" + LevelNumber());
        // The cast drops any fraction of the extra time: 10.5 would be offered as 10.
        StartRoutine(ShowPopupEndTime(static_cast<int32_t>(Levels()->TimeAddForAds()), FlowCallback::To(*this, &FidgetArcadeGame::OnGetExtraTime),
                                      FlowCallback::To(*this, &FidgetArcadeGame::OnCancelExtraTime)));
    });
}

// The two actions are taken by value because this coroutine can suspend while the popup is
// created; references to the caller's temporaries would no longer be valid on resuming.
Engine::Task<void> FidgetArcadeGame::ShowPopupEndTime(int32_t countTick, std::function<void()> onGetTimeAction, std::function<void()> onCancelTimeAction) {
    PopupEndTime* popup = GUIController::IsAwake() ? co_await GUIController::Instance().CreateScreen<PopupEndTime>("PopupEndTime") : nullptr;
    // With no popup there is nobody to answer the offer, so it counts as refused and the level
    // still reaches its fail screen. The ad step is left out here, as it belongs to a refusal made
    // by the player.
    if (!popup) {
        if (onCancelTimeAction) onCancelTimeAction();
        co_return;
    }
    // The popup keeps these callbacks itself, so they refer to it through a handle and not through
    // the raw pointer.
    const Engine::Handle<PopupEndTime> handle(popup);
    popup->Init(
        countTick,
        [handle, onGetTimeAction] {
            FlowScreens::Hide(handle.Get());
            if (onGetTimeAction) onGetTimeAction();
        },
        [self = Engine::Handle<FidgetArcadeGame>(this), handle, onCancelTimeAction] {
            FlowScreens::Hide(handle.Get());
            // The cancel action comes first and schedules the fail screen; the ad step follows,
            // and only if this game object still exists.
            if (onCancelTimeAction) onCancelTimeAction();
            if (self) self->ShowAdsAfterRefusedOffer();
        });
    FlowScreens::Show(popup);
}

void FidgetArcadeGame::ShowAdsAfterRefusedOffer() {
    if (FakeLoadingController* loading = _fakeLoadingController.Get()) loading->ShowAds();
}

// Reopens the level after an accepted offer. Clearing _isEndGame lets presses count towards the
// level, lets the back button leave and lets FinishLevel accept a new result; setting the state to
// Game undoes the Pause set by FinishLevel. _isShowedAddTime stays set, so the next countdown end
// is final.
void FidgetArcadeGame::OnGetExtraTime() {
    if (_leave.IsLeaving() || !Levels()) return;
    Levels()->RestartTimer();
    _isEndGame = false;
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
    SendLogString("GetTimeArcade_" + LevelNumber());
}

void FidgetArcadeGame::OnCancelExtraTime() { FailTime(0.0f); }

void FidgetArcadeGame::ShowFailTime(float timeShow) {
    AfterRealSeconds(timeShow, [this] {
        // Tested when the delay is over: a leave begun meanwhile wins, and the one-shot keeps the
        // fail screen, its sound and its event to one showing per scene load.
        if (_leave.IsLeaving() || !_failShown.Take()) return;
        FlowScreens::Hide(FlowScreens::Found<ScreenGameArcadeMode>());
        if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
        // Sent before the stored level goes back to 0, so the event names the level that was lost.
        SendLogString("FailArcade_" + LevelNumber());
        DataManager::Instance().SetIdArcadeLevel(0);
        Platform::ISoundService::Current().PlaySound("fail");
        ScreenFailArcadeMode* fail = FlowScreens::Found<ScreenFailArcadeMode>();
        if (!fail) {
            // Without a fail screen there would be no button to go on with, so the game goes to
            // the home scene.
            OnLoadDefaultMode();
            return;
        }
        fail->Init(FlowCallback::To(*this, &FidgetArcadeGame::OnLoadRestartLevel), FlowCallback::To(*this, &FidgetArcadeGame::OnLoadDefaultMode));
        FlowScreens::Show(fail);
    });
}

// ---- win ----------------------------------------------------------------------------------------

void FidgetArcadeGame::Win(bool isNewRecord) {
    if (ScreenGameArcadeMode* screen = FlowScreens::Found<ScreenGameArcadeMode>()) {
        screen->HideAnimation();
        // Leaves time for the hide animation to play. The screen is looked up again when the timer
        // fires, as the pointer found above may be out of date by then.
        AfterRealSeconds(HideGameScreenDelaySec, [] { FlowScreens::Hide(FlowScreens::Found<ScreenGameArcadeMode>()); });
    }
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    // Read only now, WinDelaySec after the result, so it holds the winning press and any later
    // ones. The record is passed as shown to the player, from one, and -1 stands for no new
    // record.
    const int64_t reward = Score() ? Score()->CountLevelScore() : 0;
    const int32_t newRecord = isNewRecord ? DataManager::Instance().RecordArcadeLevel() + 1 : -1;
    if (ScreenWinArcadeMode* win = FlowScreens::Found<ScreenWinArcadeMode>()) {
        win->Init(reward, newRecord, {}, FlowCallback::To(*this, &FidgetArcadeGame::OnLoadNextLevel), FlowCallback::To(*this, &FidgetArcadeGame::PayWinReward));
        FlowScreens::Show(win);
        return;
    }
    // With no win screen the plain reward is paid here and the next level is loaded at once, so a
    // win is neither lost nor stuck.
    PayWinReward(reward);
    OnLoadNextLevel();
}

void FidgetArcadeGame::PayWinReward(int64_t reward) {
    // One payout per won level: the plain reward or the multiplied one, never both.
    if (!_winRewardPaid.Take()) return;
    AddScore(reward);
    DataManager::Instance().ClearBankedLevelReward();
}

// One amount feeds two balances: a reward of 120 adds 120 to the score and 120 to the money. The
// total is reported after both have been changed.
void FidgetArcadeGame::AddScore(int64_t scoreAdd) {
    DataManager& data = DataManager::Instance();
    data.AddScore(scoreAdd);
    data.AddMoney(scoreAdd);
    // The wallpapers unlocked by score join here with the wallpaper configuration.
    GameServices::TotalScoreReporter::ReportAfterGain();
}

void FidgetArcadeGame::UpdateCurrentWallpaper() {
    // The wallpaper object joins with the wallpaper configuration; its music plays from here on.
    GameLogic::WallpaperSystem::WallpaperMusic::PlayCurrent();
}

// ---- leaving ------------------------------------------------------------------------------------

void FidgetArcadeGame::LeaveFromMenu() {
    // Once play has begun this button press is out of date; the top bar is given LeaveFromLevel
    // instead.
    if (_gameStart.IsTaken()) return;
    // The first action takes the screens away at the start of the leave, and the second loads the
    // home scene after LeaveDelaySec.
    _leave.After(*this, LeaveDelaySec, [] {
        if (ScreenMenuArcadeMode* menu = FlowScreens::Found<ScreenMenuArcadeMode>()) menu->HideAnimation({});
        if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    }, [this] { OnLoadDefaultMode(); });
}

void FidgetArcadeGame::LeaveFromLevel() {
    // Between the end of a level and its result screen a leave waits: the win screen pays the won
    // level and the fail screen (or the extra-time offer) settles the lost one.
    if (_isEndGame) return;
    _leave.After(*this, LeaveDelaySec, [] {
        if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
        if (ScreenGameArcadeMode* screen = FlowScreens::Found<ScreenGameArcadeMode>()) screen->HideAnimation();
    }, [this] { OnLoadDefaultMode(); });
}

// The next level is a fresh load of the same arcade scene. FinishLevel has already raised the
// stored level, so the reload picks it up through LastArcadeLevel.
void FidgetArcadeGame::OnLoadNextLevel() {
    _leave.Now([this] { OnLoadArcadeMode(); });
}

void FidgetArcadeGame::OnLoadArcadeMode() { GameManager::Instance().LoadArcadeMode(); }

// Uses the same reload as a won level; the restart begins at the first level because ShowFailTime
// has set the stored level to 0.
void FidgetArcadeGame::OnLoadRestartLevel() {
    _leave.Now([this] {
        OnLoadArcadeMode();
        SendLogString("LoadArcadeMode");
    });
}

void FidgetArcadeGame::OnLoadDefaultMode() {
    // From the fail screen the leave is taken here; from the back buttons it was taken already.
    _leave.Now({});
    // Kept outside the action given to Now: when a back button led here the leave is already
    // taken, and the scene still has to load.
    GameManager::Instance().LoadDefaultMode();
}

}  // namespace Common::GameLogic::ArcadeMode::MainSystem
