// FidgetBattleGame, the battle scene's flow. Sections, in the order a scene load runs through them:
//   scene values ........ SetConfigs, SetControllers, SetLoadingValues
//   set-up .............. StartGame, InitialControllers, InitialScreens
//   start ............... ShowMenu, OnPlayGame
//   race ................ GetPop, OnShowExit, CloseExit, OnExitInMenu
//   end ................. FinishLevel, Win, AddScore, Fail
//   next ................ ShowNewBattle, StartNextForVideo, StartNextForTicket, ShowScreenLoadBattle, OnLoadDefaultMode
#include "game/modes/battle/FidgetBattleGame.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/battle/LevelController.h"
#include "game/modes/shared/FlowCallback.h"
#include "game/modes/shared/FlowScreens.h"
#include "game/modes/shared/ScoreController.h"
#include "game/modes/shared/SceneLoadingStart.h"
#include "game/modes/shared/ScreenBatch.h"
#include "game/progression/DailyQuestController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/BattleController.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/TotalScoreReporter.h"
#include "game/services/VibrationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/battle/ScreenAutoFailBattleMode.h"
#include "game/ui/screens/battle/ScreenExitBattleMode.h"
#include "game/ui/screens/battle/ScreenFailBattleMode.h"
#include "game/ui/screens/battle/ScreenGameBattleMode.h"
#include "game/ui/screens/battle/ScreenMenuBattleMode.h"
#include "game/ui/screens/battle/ScreenNewBattleMode.h"
#include "game/ui/screens/battle/ScreenWinBattleMode.h"
#include "game/ui/screens/home/ScreenFoundBot.h"
#include "game/ui/screens/home/ScreenTop.h"

namespace Common::GameLogic::BattleMode::MainSystem {

namespace {

using BaseLogic::Managers::FakeLoadingController;
using BaseLogic::Managers::VibrationManager;
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
using BaseLogic::UISystem::GUIController;
using BaseLogic::UISystem::BattleScreen::BattleOfferScreen;
using BaseLogic::UISystem::BattleScreen::ScreenAutoFailBattleMode;
using BaseLogic::UISystem::BattleScreen::ScreenExitBattleMode;
using BaseLogic::UISystem::BattleScreen::ScreenFailBattleMode;
using BaseLogic::UISystem::BattleScreen::ScreenGameBattleMode;
using BaseLogic::UISystem::BattleScreen::ScreenMenuBattleMode;
using BaseLogic::UISystem::BattleScreen::ScreenNewBattleMode;
using BaseLogic::UISystem::BattleScreen::ScreenWinBattleMode;
using BaseLogic::UISystem::MainScreen::ScreenFoundBot;
using BaseLogic::UISystem::MenuScreen::ScreenTop;
using Flow::FlowCallback;
using Flow::FlowScreens;
using LevelSystem::LevelController;

}  // namespace

void FidgetBattleGame::Awake() { Owner().SetAsFirstSibling(); }

// InitialControllers passes these configs on to the level, score and battle controllers, so they
// must be set before StartGame. StartGame does not check for them: without this call the battle
// runs on default-constructed configs.
void FidgetBattleGame::SetConfigs(BattleSystem::BattleConfig battleConfig, ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig fidgetArcadeInfoConfig,
                                  ScoreSystem::ScoreBonusConfig scoreBonusConfig) {
    _battleConfig = std::move(battleConfig);
    _fidgetArcadeInfoConfig = std::move(fidgetArcadeInfoConfig);
    _scoreBonusConfig = std::move(scoreBonusConfig);
}

// The controllers are kept in handles and are not owned here. StartGame throws if one of these
// four is unset.
void FidgetBattleGame::SetControllers(FakeLoadingController* fakeLoadingController, LevelController* levelController,
                                      ScoreSystem::ScoreController* scoreController, BattleSystem::BattleController* battleController) {
    _fakeLoadingController = fakeLoadingController;
    _levelController = levelController;
    _scoreController = scoreController;
    _battleController = battleController;
}

// Optional, unlike SetControllers: StartGame does not ask for a quest controller, and FinishLevel
// skips the quest count when there is none. A call has to come before StartGame, because the
// loading options take both values when they are built.
void FidgetBattleGame::SetDailyQuests(DailyQuestSystem::DailyQuestConfig dailyQuestConfig, DailyQuestSystem::DailyQuestController* dailyQuestController) {
    _dailyQuestConfig = std::move(dailyQuestConfig);
    _dailyQuestController = dailyQuestController;
}

// Mind the order of the arguments: the stop time comes before the slider start. Without this call
// the header's values of 2.0, 1.9 and 0.1 are used.
void FidgetBattleGame::SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue) {
    _fakeTimeValue = fakeTimeValueSec;
    _fakeTimeStopValue = fakeTimeStopValueSec;
    _startSliderValue = startSliderValue;
}

// Looked up afresh on each call, so that race and end steps can test for null instead of keeping a
// pointer to a controller that may be gone.
LevelController* FidgetBattleGame::Levels() const { return _levelController.Get(); }

// The outcome leaves None in FinishLevel and OnExitInMenu, in the same step that raises
// _isEndGame. The switch has no default, so a compiler can warn when a new Outcome has no case
// here.
const char* FidgetBattleGame::Result() const {
    switch (_outcome) {
        case Outcome::None: return "";
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::Forfeited: return "forfeited";
    }
    return "";
}

// ---- set-up ---------------------------------------------------------------------------------------

void FidgetBattleGame::StartGame() {
    // Checked up front because the set-up coroutine and the later steps use the score and battle
    // controllers without testing them again.
    if (!_fakeLoadingController || !_levelController || !_scoreController || !_battleController)
        throw std::logic_error("FidgetBattleGame::StartGame: set the scene's controllers (SetControllers) before the game starts");
    StartRoutine(InitialControllers());
}

// Set-up runs in a fixed order: the loading screen starts, the controllers are initialised, the
// screens are made, and _isInitial is raised last. The task from Run must complete without waiting
// for mayFinish to turn true. If it waited, this coroutine would hang, because the flag is raised
// after that task has been awaited.
Engine::Task<void> FidgetBattleGame::InitialControllers() {
    _isInitial = false;
    // The lambdas below copy this handle and test it before use, since they can be called after
    // the component has gone.
    const Engine::Handle<FidgetBattleGame> self(this);
    // Built and started outside the co_await expression: g++ 12 destroys temporaries made inside
    // one twice.
    Flow::SceneLoadingStart::Options loading{.fakeTimeValueSec = _fakeTimeValue,
                                             .startSliderValue = _startSliderValue,
                                             .fakeTimeStopValueSec = _fakeTimeStopValue,
                                             .onEnd = FlowCallback::To(*this, &FidgetBattleGame::ShowMenu),
                                             .mayFinish = [self] { return self && self->_isInitial; },
                                             .modeQuests = _dailyQuestController,
                                             .modeQuestConfig = _dailyQuestConfig};
    Engine::Task<void> loadingStart = Flow::SceneLoadingStart::Run(_fakeLoadingController, std::move(loading));
    co_await loadingStart;
    // Both ways for a race to get a result are wired here. The first callback ends it as a loss,
    // and GetPop, which receives the presses, may end it as a win. Both lead to FinishLevel, where
    // the first to arrive decides.
    Levels()->Init(DataManager::Instance().PlayerData().BattleModeData.CountCompleteBattle, _battleConfig, _fidgetArcadeInfoConfig,
                   [self] {
                       if (self) self->FinishLevel(false);
                   },
                   FlowCallback::To(*this, &FidgetBattleGame::GetPop));
    _scoreController->Init(_scoreBonusConfig);
    // The opponent is the one the search announced before this scene loaded; tickets earned
    // meanwhile are caught up.
    _battleController->Init(_battleConfig, false);
    // The daily quests count won battles here once their controller joins the game.

    co_await InitialScreens();
    _scoreController->SetLevelScore(0);
    _isEndGame = false;
    // Raised after all the set-up because mayFinish reads it. Raised earlier, loading could end
    // and ShowMenu could run before the screens exist; finding no menu, it would start the race at
    // once.
    _isInitial = true;
}

// Runs after the level and battle controllers have been initialised, because the game screen is
// given the opponent's name and the round count from them.
Engine::Task<void> FidgetBattleGame::InitialScreens() {
    // Returning here is not a failure for InitialControllers, which still finishes the set-up.
    // Later steps cope with a missing screen: ShowMenu goes straight to OnPlayGame, and a win is
    // paid and then leads through ShowNewBattle to OnLoadDefaultMode.
    if (!GUIController::IsAwake()) {
        Engine::Log::Error("FidgetBattleGame: the scene has no GUIController; the battle runs without screens");
        co_return;
    }
    Flow::ScreenBatch screens(*this);
    screens.Create<ScreenMenuBattleMode>("ScreenMenuBattleMode")
        .Create<ScreenTop>("ScreenTop")
        .Create<ScreenGameBattleMode>("ScreenGameBattleMode")
        .Create<ScreenExitBattleMode>("ScreenExitBattleMode")
        .Create<ScreenWinBattleMode>("ScreenWinBattleMode")
        .Create<ScreenNewBattleMode>("ScreenNewBattleMode")
        .Create<ScreenFoundBot>("ScreenFoundBot")
        .Create<ScreenFailBattleMode>("ScreenFailBattleMode")
        .Create<ScreenAutoFailBattleMode>("ScreenAutoFailBattleMode");
    // The screens are looked up after the whole batch is made. Looked up sooner, one could be
    // missed and would be left without its callbacks.
    co_await screens.AllMade();

    if (ScreenMenuBattleMode* menu = FlowScreens::Found<ScreenMenuBattleMode>()) menu->InitAction(FlowCallback::To(*this, &FidgetBattleGame::OnPlayGame));
    if (ScreenGameBattleMode* game = FlowScreens::Found<ScreenGameBattleMode>()) {
        game->Init(DataManager::Instance().GetNickName(), _battleController->BotName(), Levels()->CountRound());
        // Both listener lambdas hold a handle to the level controller, so a call from the screen
        // does nothing once that controller is gone.
        const Engine::Handle<LevelController> levels(Levels());
        game->InitAction(
            FlowCallback::To(*this, &FidgetBattleGame::OnShowExit),
            [levels](BaseLogic::Interface::IProgressListener* listener, bool isAdd) {
                if (levels) levels->OnChangeProgressPlayerListener(listener, isAdd);
            },
            [levels](BaseLogic::Interface::IProgressListener* listener, bool isAdd) {
                if (levels) levels->OnChangeProgressBotListener(listener, isAdd);
            });
    }
}

// ---- start ----------------------------------------------------------------------------------------

void FidgetBattleGame::ShowMenu() {
    GameManager::Instance().PlayModeMusic(RaceMusicClip);
    // Without a menu nobody could press play, so the race starts directly.
    if (ScreenMenuBattleMode* menu = FlowScreens::Found<ScreenMenuBattleMode>()) FlowScreens::Show(menu);
    else OnPlayGame();
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) {
        FlowScreens::Show(top);
        top->HideSettings();
        // TopPanelsAfterMenu looks the top screen up again when the delay ends, as the pointer
        // found here may be stale by then.
        AfterRealSeconds(TopPanelsDelaySec, [this] { TopPanelsAfterMenu(); });
    }
    // The two names and bars stand during the count.
    if (ScreenGameBattleMode* game = FlowScreens::Found<ScreenGameBattleMode>()) {
        FlowScreens::Show(game);
        game->ShowAnimation();
    }
}

void FidgetBattleGame::TopPanelsAfterMenu() {
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowMoneyPanel();
}

void FidgetBattleGame::OnPlayGame() {
    // The end test stands before Take, so a call after the end does not use up the start. A second
    // press on play finds _raceStart taken and returns. OnShowExit reads the same one-shot to
    // learn whether a race has begun.
    if (_isEndGame || !_raceStart.Take()) return;
    FlowScreens::Remove<ScreenMenuBattleMode>();
    // The back button appears from this point on, since OnShowExit refuses to act until _raceStart
    // is taken.
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowBackButton(FlowCallback::To(*this, &FidgetBattleGame::OnShowExit));
    if (LevelController* levels = Levels()) levels->StartLevel();
    // The entry ticket is played from here: a run ended mid-race forfeits it, as leaving does.
    _battleController->OnBattleRaceStarted();
    // The game state follows the race: Game here and again in CloseExit, Pause while the exit
    // prompt is open, and Menu once FinishLevel or OnExitInMenu has set the result.
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

// ---- race -----------------------------------------------------------------------------------------

void FidgetBattleGame::GetPop(Engine::Transform& clickPosition, Engine::Color, bool isSuccess) {
    // The vibration and OnPopAction go out for a press after the end as well; just the level's
    // KillItem is held back then.
    VibrationManager::Instance().TriggerMediumImpact();
    if (!_isEndGame) {
        // A true answer from KillItem means the battle is won. The level controller is tested
        // first, as its handle may be empty.
        if (LevelController* levels = Levels(); levels && levels->KillItem(clickPosition, isSuccess)) FinishLevel(true);
    }
    // Raised after FinishLevel, so on the winning press the listeners already see IsEndGame() as
    // true.
    OnPopAction.Invoke();
}

void FidgetBattleGame::OnShowExit() {
    // Only a race can be left: before the start there is no back button, after the end the
    // result screens lead on.
    if (_isEndGame || !_raceStart.IsTaken()) return;
    // Hidden while the prompt is open, so that it cannot be pressed again; CloseExit puts it back.
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    ScreenExitBattleMode* exit = FlowScreens::Found<ScreenExitBattleMode>();
    // With no prompt to confirm the choice, the back press itself counts as leaving and forfeits
    // the battle.
    if (!exit) {
        OnExitInMenu();
        return;
    }
    // The board takes no presses; the opponent keeps running.
    GameManager::Instance().SetStateGame(StateGameEnum::Pause);
    exit->InitAction(FlowCallback::To(*this, &FidgetBattleGame::CloseExit), FlowCallback::To(*this, &FidgetBattleGame::OnExitInMenu));
    FlowScreens::Show(exit);
}

void FidgetBattleGame::CloseExit() {
    // Hidden before the end test, so the prompt goes away even when the battle was decided behind
    // it.
    FlowScreens::Hide(FlowScreens::Found<ScreenExitBattleMode>());
    // The opponent may have finished while the prompt was open: the result stands.
    if (_isEndGame) return;
    // Undoes the two steps of OnShowExit, the pause and the hidden back button. After an end
    // neither may be undone: the state must stay Menu and the button must stay hidden.
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowBackButton(FlowCallback::To(*this, &FidgetBattleGame::OnShowExit));
}

void FidgetBattleGame::OnExitInMenu() {
    // A battle that has its result can no longer be left mid-race (a leave tapped in the frame
    // of the last press or of the opponent's end).
    if (_isEndGame) return;
    // Set before anything else, so that a loss reported by the level controller from now on
    // returns early in FinishLevel and the outcome stays Forfeited.
    _isEndGame = true;
    _outcome = Outcome::Forfeited;
    Engine::Log::Error("OnExitInMenu");
    // The opponent stops; the ticket is spent, nothing is paid and the won count stays.
    GameManager::Instance().SetStateGame(StateGameEnum::Menu);
    StopRaceMusic();
    if (ScreenGameBattleMode* game = FlowScreens::Found<ScreenGameBattleMode>()) game->HideAnimation();
    FlowScreens::Hide(FlowScreens::Found<ScreenExitBattleMode>());
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    ScreenAutoFailBattleMode* notice = FlowScreens::Found<ScreenAutoFailBattleMode>();
    // Without the notice nothing else would lead out of the scene, so it is left at once.
    if (!notice) {
        OnLoadDefaultMode();
        return;
    }
    // A forfeit offers no next battle, unlike a win or a loss: the notice's one action goes to
    // OnLoadDefaultMode.
    notice->InitAction(FlowCallback::To(*this, &FidgetBattleGame::OnLoadDefaultMode));
    FlowScreens::Show(notice);
}

// ---- end ------------------------------------------------------------------------------------------

void FidgetBattleGame::FinishLevel(bool isSuccess) {
    // The first end wins: the last press and the opponent's end in one frame give one result.
    if (_isEndGame) return;
    // Raised before the calls below, so that a press or an opponent's end arriving during them
    // cannot start a second result.
    _isEndGame = true;
    GameManager::Instance().SetStateGame(StateGameEnum::Menu);
    StopRaceMusic();
    // An exit prompt still open is answered by the result.
    FlowScreens::Hide(FlowScreens::Found<ScreenExitBattleMode>());
    DataManager& data = DataManager::Instance();
    if (isSuccess) {
        _outcome = Outcome::Won;
        // Called before the analytics event reads CountCompleteBattle, so the event carries the
        // count as it stands after this win.
        data.WinBattleGame();
        if (LevelController* levels = Levels()) _scoreController->SetLevelScore(levels->GetRewardLevel);
        // The win and the quest step are recorded right away; the reward is paid later, from the
        // win screen or, without one, by Win itself.
        AfterRealSeconds(WinDelaySec, [this] { Win(); });
        VibrationManager::Instance().TriggerSuccess();
        if (DailyQuestSystem::DailyQuestController* quests = _dailyQuestController.Get())
            quests->IncrementDailyQuest(DailyQuestSystem::DailyQuestTypeEnum::CompleteLevelBattleMode, 1);
        Common::BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send("CompleteBattle_", data.PlayerData().BattleModeData.CountCompleteBattle);
    } else {
        _outcome = Outcome::Lost;
        // Nothing is stored for a loss here. Fail shows the offer 0.6 s later, and the event sends
        // the won count as it is.
        AfterRealSeconds(FailDelaySec, [this] { Fail(); });
        VibrationManager::Instance().TriggerFailure();
        Common::BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send("FailBattle_", data.PlayerData().BattleModeData.CountCompleteBattle);
    }
}

void FidgetBattleGame::HideGameScreen() { FlowScreens::Hide(FlowScreens::Found<ScreenGameBattleMode>()); }

void FidgetBattleGame::Win() {
    if (ScreenGameBattleMode* game = FlowScreens::Found<ScreenGameBattleMode>()) {
        game->HideAnimation();
        // The hiding animation gets 0.5 s before the screen itself is hidden; hiding both together
        // would cut it off. Fail does the same.
        AfterRealSeconds(HideGameScreenDelaySec, [this] { HideGameScreen(); });
    }
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    const int64_t reward = _scoreController->CountLevelScore();
    if (ScreenWinBattleMode* win = FlowScreens::Found<ScreenWinBattleMode>()) {
        // The screen gets the plain reward to show and hands the amount to pay back through
        // onAddScoreAction, which is why PayWinReward takes a parameter. onNextAction then leads
        // to the offer.
        win->Init(reward, {.onShowAction = {},
                           .onNextAction = FlowCallback::To(*this, &FidgetBattleGame::ShowNewBattle),
                           .onAddScoreAction = FlowCallback::To(*this, &FidgetBattleGame::PayWinReward)});
        FlowScreens::Show(win);
        return;
    }
    // Paid before moving on, because ShowNewBattle may leave the scene when it finds no offer
    // screen.
    PayWinReward(reward);
    ShowNewBattle();
}

// The outcome is tested before Take, so a call without a win does not use up the payout. After a
// win, a first call with 50 pays 50, and a second with 100 pays nothing.
void FidgetBattleGame::PayWinReward(int64_t reward) {
    // One payout per won battle, the plain reward or the multiplied one; none for a loss or a leave.
    if (_outcome != Outcome::Won || !_winRewardPaid.Take()) return;
    AddScore(reward);
}

// The same amount goes to both the score and the money: 50 adds 50 to each. The report comes last,
// when the gain is already stored. There is no guard against repeats here, so the win reward must
// come through PayWinReward.
void FidgetBattleGame::AddScore(int64_t scoreAdd) {
    DataManager& data = DataManager::Instance();
    data.AddScore(scoreAdd);
    data.AddMoney(scoreAdd);
    // The wallpapers unlocked by score join here with the wallpaper configuration.
    GameServices::TotalScoreReporter::ReportAfterGain();
}

void FidgetBattleGame::Fail() {
    if (ScreenGameBattleMode* game = FlowScreens::Found<ScreenGameBattleMode>()) {
        game->HideAnimation();
        AfterRealSeconds(HideGameScreenDelaySec, [this] { HideGameScreen(); });
    }
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    ScreenFailBattleMode* fail = FlowScreens::Found<ScreenFailBattleMode>();
    // With no fail screen the player would have no button to go on with, so the scene is left.
    if (!fail) {
        OnLoadDefaultMode();
        return;
    }
    const Engine::Handle<BattleSystem::BattleController> battle(_battleController);
    // The ticket numbers are passed as they stand now, while the right to start is passed as a
    // function, so the screen can ask again later. Once the battle controller is gone the answer
    // is no.
    fail->Init(DataManager::Instance().Tickets(), _battleController->MaxTickets(), [battle] { return battle && battle->IsCanStartBattle(); },
               FlowCallback::To(*this, &FidgetBattleGame::StartNextForVideo), FlowCallback::To(*this, &FidgetBattleGame::StartNextForTicket),
               FlowCallback::To(*this, &FidgetBattleGame::OnLoadDefaultMode));
    FlowScreens::Show(fail);
}

// ---- next -----------------------------------------------------------------------------------------

void FidgetBattleGame::ShowNewBattle() {
    // Reached from the win screen's next action, or straight from Win when that screen is missing.
    FlowScreens::Hide(FlowScreens::Found<ScreenWinBattleMode>());
    ScreenNewBattleMode* offer = FlowScreens::Found<ScreenNewBattleMode>();
    if (!offer) {
        OnLoadDefaultMode();
        return;
    }
    const Engine::Handle<BattleSystem::BattleController> battle(_battleController);
    // Takes the same arguments as the fail screen, so after a win or a loss the next battle starts
    // through the same two methods and their shared _nextBattle.
    offer->Init(DataManager::Instance().Tickets(), _battleController->MaxTickets(), [battle] { return battle && battle->IsCanStartBattle(); },
                FlowCallback::To(*this, &FidgetBattleGame::StartNextForVideo), FlowCallback::To(*this, &FidgetBattleGame::StartNextForTicket),
                FlowCallback::To(*this, &FidgetBattleGame::OnLoadDefaultMode));
    FlowScreens::Show(offer);
}

// Take comes first here because nothing after it can refuse. StartBattle, which the ticket way has
// to pass, is not called.
void FidgetBattleGame::StartNextForVideo() {
    // A watched video stands in for the ticket of one battle; it adds none.
    if (_leave.IsLeaving() || !_nextBattle.Take()) return;
    // The new name must be there before ShowScreenLoadBattle, which shows it through BotName.
    _battleController->GenerateNewBotName();
    ShowScreenLoadBattle();
}

// IsTaken just looks, where the video way takes at once, because a ticket start can still be
// refused below.
void FidgetBattleGame::StartNextForTicket() {
    if (_leave.IsLeaving() || _nextBattle.IsTaken()) return;
    _battleController->GenerateNewBotName();
    // A refusal leaves _nextBattle untaken. Had it been taken already, the video way would be
    // blocked, and OnLoadDefaultMode would refuse to leave as well.
    if (!_battleController->StartBattle()) return;
    _nextBattle.Take();
    ShowScreenLoadBattle();
}

// Serves both offers, so it hides the fail screen and the new-battle screen without knowing which
// one was open.
void FidgetBattleGame::ShowScreenLoadBattle() {
    FlowScreens::Hide(FlowScreens::Found<ScreenFailBattleMode>());
    FlowScreens::Hide(FlowScreens::Found<ScreenNewBattleMode>());
    ScreenFoundBot* found = FlowScreens::Found<ScreenFoundBot>();
    // Without the screen that presents the opponent, the next battle loads at once.
    if (!found) {
        _battleController->OnLoadBattleMode();
        return;
    }
    const Engine::Handle<BattleSystem::BattleController> battle(_battleController);
    // The load is left to the screen's callback, which holds a handle to the battle controller and
    // needs nothing from this component.
    found->Init(DataManager::Instance().GetNickName(), _battleController->BotName(), _battleController->WaitFakeTime(), [battle] {
        if (battle) battle->OnLoadBattleMode();
    });
    FlowScreens::Show(found);
}

// Leaving and starting a next battle exclude each other: this method stops when _nextBattle is
// taken, and both start methods stop when _leave is leaving.
void FidgetBattleGame::OnLoadDefaultMode() {
    // A next battle already on its way (a ticket spent, a video watched) is not given up.
    if (_nextBattle.IsTaken()) return;
    // The lambda captures nothing, so it does not depend on this component while the mode is being
    // changed.
    _leave.Now([] {
        GameManager::Instance().LoadDefaultMode();
        Common::BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send("ExitMenuInBattleMode");
    });
}

void FidgetBattleGame::StopRaceMusic() { GameManager::Instance().PlayModeMusic(""); }

}  // namespace Common::GameLogic::BattleMode::MainSystem
