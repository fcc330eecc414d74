// FidgetGame, the home scene's flow. Sections, in the order a scene load runs through them:
//   scene values ........ SetConfigs, SetControllers, SetLoadingValues
//   set-up .............. StartGame, InitialControllers, InitialScreens, WireSelectFree, WireMenu
//   menu ................ ShowMenu, OpenFreeSelection, CloseFreeSelection, BackToMenu
//   starts .............. OnPlayGameDefaultMode, StartDefaultLevelNow, OnPlayGameFreeMode, InitialTutor
//   play ................ GetPop, FinishLevel, Win, AddScore
//   leaving ............. LeaveClassicLevel, LeaveFreeMode, OnLoadNextLevel, OnLoad...Mode
#include "game/modes/classic/FidgetGame.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/shared/FlowCallback.h"
#include "game/modes/shared/FlowScreens.h"
#include "game/modes/shared/GameScreenWiring.h"
#include "game/modes/shared/ScoreController.h"
#include "game/modes/shared/ScreenBatch.h"
#include "game/progression/WallpaperMusic.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/PoolManager.h"
#include "game/services/RateUsManager.h"
#include "game/services/StatisticValues.h"
#include "game/services/VibrationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenTutor.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenTop.h"

namespace Common::GameLogic::DefaultMode::MainSystem {

namespace {

using BaseLogic::Managers::FakeLoadingController;
using BaseLogic::Managers::RateUsManager;
using BaseLogic::Managers::VibrationManager;
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
using BaseLogic::Managers::MainSystem::TypeGameEnum;
using BaseLogic::Managers::PoolSystem::PoolManager;
using BaseLogic::UISystem::GUIController;
using BaseLogic::UISystem::GUIScreen;
using BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using BaseLogic::UISystem::GameScreen::ScreenTutor;
using BaseLogic::UISystem::GameScreen::ScreenWin;
using BaseLogic::UISystem::MenuScreen::ScreenMenu;
using BaseLogic::UISystem::MenuScreen::ScreenTop;
using Flow::FlowCallback;
using Flow::FlowScreens;
using Flow::GameScreenWiring;
using LevelSystem::LevelController;
using ScoreSystem::ScoreController;

// The level number the player sees is one more than the index the level controller builds.
// Summed wide and kept below INT32_MAX, so that the shown number (index + 1) cannot overflow either.
int32_t LevelIndex() { return static_cast<int32_t>(std::min<int64_t>(int64_t{DataManager::Instance().LastLevel()} + DataManager::Instance().LastLevelSecond(), INT32_MAX - 1)); }

Engine::Transform* BoardTransform(LevelController& levels) {
    ObjectSystem::FidgetModel* board = levels.CurrentFidgetModel();
    return board ? &board->GetTransform() : nullptr;
}

}  // namespace

void FidgetGame::Awake() { Owner().SetAsFirstSibling(); }

void FidgetGame::SetConfigs(LevelSystem::LevelsConfig levelsConfig, ObjectSystem::FidgetInformationsConfig fidgetInformationsConfig,
                            ScoreSystem::ScoreBonusConfig scoreBonusConfig) {
    _levelsConfig = std::move(levelsConfig);
    _fidgetInformationsConfig = std::move(fidgetInformationsConfig);
    _scoreBonusConfig = std::move(scoreBonusConfig);
}

void FidgetGame::SetControllers(FakeLoadingController* fakeLoadingController, LevelController* levelController, ScoreController* scoreController) {
    _fakeLoadingController = fakeLoadingController;
    _levelController = levelController;
    _scoreController = scoreController;
}

void FidgetGame::SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue) {
    _fakeTimeValue = fakeTimeValueSec;
    _fakeTimeStopValue = fakeTimeStopValueSec;
    _startSliderValue = startSliderValue;
}

LevelController* FidgetGame::Levels() const { return _levelController.Get(); }
ScoreController* FidgetGame::Score() const { return _scoreController.Get(); }

// ---- set-up ---------------------------------------------------------------------------------------

void FidgetGame::StartGame() {
    if (!_fakeLoadingController || !_levelController || !_scoreController)
        throw std::logic_error("FidgetGame::StartGame: set the scene's controllers (SetControllers) before the game starts");
    StartRoutine(InitialControllers());
}

Engine::Task<void> FidgetGame::InitialControllers() {
    _isInitial = false;
    // The save is read on the data manager's first frame; the level counters come from it.
    if (!DataManager::Instance().IsLoaded()) co_await Engine::Until([] { return DataManager::Instance().IsLoaded(); });
    // Before the first win there is no menu: the first level starts as soon as loading ends.
    if (DataManager::Instance().LastLevel() == 0) GameManager::Instance().SetFastStart();

    co_await _fakeLoadingController->Init();
    const Engine::Handle<FidgetGame> self(this);
    _fakeLoadingController->StartMenu(
        _fakeTimeValue, _startSliderValue,
        [] {
            GameManager::Instance().SetStateGame(StateGameEnum::Menu);
            GameManager::Instance().SingInStart();
        },
        FlowCallback::To(*this, &FidgetGame::ShowMenu), [self] { return self && self->_isInitial; }, _fakeTimeStopValue, true);

    PoolManager::Instance().Init();
    Levels()->Init(_levelsConfig, _fidgetInformationsConfig, LevelIndex());
    Score()->Init(_scoreBonusConfig);
    // The battle, avatar and daily-quest controllers join the set-up here when the scene gets them.

    co_await InitialScreens();
    // The wallpaper on show (UpdateCurrentWallpaper) joins here with the wallpaper configuration;
    // its music plays from here on, through the menu and the levels.
    GameLogic::WallpaperSystem::WallpaperMusic::PlayCurrent();

    Score()->SetLevelScore(0);
    _isEndGame = false;
    _isShowedAddTime = false;
    _isInitial = true;
}

Engine::Task<void> FidgetGame::InitialScreens() {
    if (!GUIController::IsAwake()) {
        Engine::Log::Error("FidgetGame: the scene has no GUIController; the game runs without screens");
        co_return;
    }
    // All screens load at once; the set-up waits for the last of them. The fail, shop, ticket,
    // opponent and daily-quest screens join this list when they exist.
    Flow::ScreenBatch screens(*this);
    screens.Create<ScreenMenu>("ScreenMenu")
        .Create<ScreenTop>("ScreenTop")
        .Create<ScreenGameFreeMode>("ScreenGameFreeMode")
        .Create<ScreenGameDefaultMode>("ScreenGameDefaultMode")
        .Create<ScreenWin>("ScreenWin")
        .Create<ScreenSelectFree>("ScreenSelectFree");
    co_await screens.AllMade();

    WireSelectFree();
    WireMenu();
}

void FidgetGame::WireSelectFree() {
    ScreenSelectFree* select = FlowScreens::Found<ScreenSelectFree>();
    if (!select) return;
    select->Init(_levelsConfig.FreeLevelsData(),
                 {.onBackAction = FlowCallback::To(*this, &FidgetGame::CloseFreeSelection),
                  .onPlayGameAction = FlowCallback::To(*this, &FidgetGame::OnPlayGameFreeMode),
                  .onUnlockFreeLevelAction = [](int32_t index) { DataManager::Instance().UnlockFreeLevel(index); },
                  .onCheckIsUnlockFreeLevelFunc = [](int32_t index) { return DataManager::Instance().IsUnlockFreeLevel(index); }});
}

void FidgetGame::WireMenu() {
    ScreenMenu* menu = FlowScreens::Found<ScreenMenu>();
    if (!menu) return;
    // The ticket cap comes from the battle configuration once the scene has one.
    menu->Init(LevelIndex() + 1, DefaultMaxTickets);
    // The daily-quest entry (InitDailyQuest) joins with the daily-quest popup; the shop and the
    // ticket information join with their screens (until then their entries do nothing).
    menu->InitAction({.onStartPlayAction = FlowCallback::To(*this, &FidgetGame::OnPlayGameDefaultMode),
                      .onOpenShopAction = {},
                      .onOpenFreeModeAction = FlowCallback::To(*this, &FidgetGame::OpenFreeSelection),
                      .onOpenArcadeModeAction = FlowCallback::To(*this, &FidgetGame::OnLoadArcadeMode),
                      .onOpenBattleModeAction = FlowCallback::To(*this, &FidgetGame::OnLoadBattleMode),
                      .onOpenTicketAction = {}});
}

// ---- menu ---------------------------------------------------------------------------------------

void FidgetGame::ShowMenu() {
    GameManager& game = GameManager::Instance();
    if (game.NeedSkipMenu()) {
        game.ResetFastStart();
        OnPlayGameDefaultMode();
    } else {
        // The first daily-quest popup opens here in place of the menu once it exists.
        FlowScreens::Show(FlowScreens::Found<ScreenMenu>());
    }
    ScreenTop* top = FlowScreens::Found<ScreenTop>();
    if (!top) return;
    FlowScreens::Show(top);
    AfterRealSeconds(TopPanelsDelaySec, [this] { TopPanelsAfterMenu(); });
}

void FidgetGame::TopPanelsAfterMenu() {
    ScreenTop* top = FlowScreens::Found<ScreenTop>();
    if (!top) return;
    top->ShowMoneyPanel();
    if (DataManager::Instance().LastLevel() != 0) top->ShowSettings();
}

void FidgetGame::OpenFreeSelection() {
    ScreenSelectFree* select = FlowScreens::Found<ScreenSelectFree>();
    if (!select) return;
    GiveTopBarBack(&FidgetGame::CloseFreeSelection);
    if (auto* menu = FlowScreens::Found<ScreenMenu>()) {
        menu->HideForceAnimation();
        FlowScreens::Hide(menu);
    }
    FlowScreens::Show(select);
}

void FidgetGame::CloseFreeSelection() {
    if (auto* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    BackToMenu(FlowScreens::Found<ScreenSelectFree>());
}

void FidgetGame::BackToMenu(GUIScreen* screen) {
    if (auto* top = FlowScreens::Found<ScreenTop>()) top->ShowSettings();
    FlowScreens::Show(FlowScreens::Found<ScreenMenu>());
    FlowScreens::Hide(screen);
}

void FidgetGame::GiveTopBarBack(void (FidgetGame::*leave)()) {
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowBackButton(FlowCallback::To(*this, leave));
}

// ---- starts -------------------------------------------------------------------------------------

bool FidgetGame::BeginGame() { return !_leave.IsLeaving() && _gameStart.Take(); }

void FidgetGame::OnPlayGameDefaultMode() {
    // One game per scene load: the board is made live once and its counter started once.
    if (!BeginGame()) return;
    if (ScreenMenu* menu = FlowScreens::Found<ScreenMenu>(); menu && menu->IsShowed())
        menu->HideAnimation([] { FlowScreens::Remove<ScreenMenu>(); });
    else
        FlowScreens::Remove<ScreenMenu>();
    if (DataManager::Instance().LastLevel() != 0) GiveTopBarBack(&FidgetGame::LeaveClassicLevel);
    // The shop, ticket and opponent screens are removed here too once they exist.
    FlowScreens::Remove<ScreenSelectFree, ScreenGameFreeMode>();
    GameManager::Instance().SetTypeGame(TypeGameEnum::DefaultMode);
    AfterRealSeconds(PlayStartDelaySec, [this] { StartDefaultLevelNow(); });
}

void FidgetGame::StartDefaultLevelNow() {
    if (_leave.IsLeaving() || !Levels() || !Score()) return;
    Levels()->StartLevel(FlowCallback::To(*this, &FidgetGame::GetPop));
    ShowGameScreenDefaultMode();
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

void FidgetGame::ShowGameScreenDefaultMode() {
    ScreenGameDefaultMode* screen = FlowScreens::Found<ScreenGameDefaultMode>();
    if (!screen) return;
    const bool isBlockBack = DataManager::Instance().LastLevel() == 0;
    Score()->OnScoreAction = screen->Init(BoardTransform(*Levels()), LevelIndex() + 1, isBlockBack, GameScreenWiring::ServicesFor(Score()),
                                          FlowCallback::To(*this, &FidgetGame::LeaveClassicLevel));
    screen->InitTimer();
    FlowScreens::Show(screen);
}

void FidgetGame::OnPlayGameFreeMode(int32_t indexLevel) {
    // A second board tapped while the selection fades out starts nothing.
    if (!BeginGame()) return;
    // The shop, ticket and opponent screens are removed here too once they exist.
    FlowScreens::Remove<ScreenMenu, ScreenGameDefaultMode, ScreenSelectFree>();
    if (!Levels() || !Score()) return;
    GameManager::Instance().SetTypeGame(TypeGameEnum::FreeMode);
    Levels()->CreateFidget(indexLevel);
    Levels()->StartLevel(FlowCallback::To(*this, &FidgetGame::GetPop));
    ShowGameScreenFreeMode();
    GiveTopBarBack(&FidgetGame::LeaveFreeMode);
    if (!DataManager::Instance().PlayerData().TutorCompleted) StartRoutine(InitialTutor());

    _isCheckPopFreeMode = true;
    Score()->InitBonus();
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

void FidgetGame::ShowGameScreenFreeMode() {
    ScreenGameFreeMode* screen = FlowScreens::Found<ScreenGameFreeMode>();
    if (!screen) return;
    ScreenGameFreeMode::Effects effects =
        screen->Init(BoardTransform(*Levels()), GameScreenWiring::ServicesFor(Score()), FlowCallback::To(*this, &FidgetGame::LeaveFreeMode));
    Score()->OnBonusAction = std::move(effects.showMultiApproval);
    Score()->OnScoreAction = std::move(effects.showAddScoreEffect);
    FlowScreens::Show(screen);
}

Engine::Task<void> FidgetGame::InitialTutor() {
    if (!GUIController::IsAwake()) co_return;
    ScreenTutor* tutor = co_await GUIController::Instance().CreateScreen<ScreenTutor>("ScreenTutor");
    if (!tutor) co_return;
    _tutorNextStep = tutor->Init([] { DataManager::Instance().FinishTutor(); });
    // The first press after the tutorial shows moves it to its second hint, once.
    _tutorNextStepToken = OnPopAction.Subscribe(*this, &FidgetGame::TutorNextStep);
    FlowScreens::Show(tutor);
}

void FidgetGame::TutorNextStep() {
    OnPopAction.Unsubscribe(_tutorNextStepToken);
    if (const std::function<void()> nextStep = std::move(_tutorNextStep)) nextStep();
}

// ---- play ---------------------------------------------------------------------------------------

void FidgetGame::GetPop(Engine::Vector3 position, Engine::Color color, bool isFreeMode) {
    VibrationManager::Instance().TriggerMediumImpact();
    // A press after the level has ended (or while leaving it) still vibrates and scores, but does
    // not count toward the level.
    if (!isFreeMode && !_isEndGame && !_leave.IsLeaving()) {
        if (LevelController* levels = Levels(); levels && levels->KillItem()) FinishLevel(true);
    }
    OnPopAction.Invoke();
    if (isFreeMode && _isCheckPopFreeMode) {
        _isCheckPopFreeMode = false;
        // The achievements controller takes statistic increments once it joins; until then the
        // data manager keeps them.
        DataManager::Instance().IncrementStatistic(StatisticValues::FreeMode, 1);
        if (LevelController* levels = Levels()) DataManager::Instance().CheckHelperFidget(levels->CurrentFidgetType());
    }
    if (ScoreController* score = Score()) {
        score->AddLevelScore(isFreeMode, position);
        // A won level counts in the save from its last press; its reward (what the win screen
        // will pay, presses after the last one included) is kept there with it until paid.
        if (!isFreeMode && _isEndGame && !_winRewardPaid.IsTaken()) DataManager::Instance().BankLevelReward(score->CountLevelScore());
    }
}

void FidgetGame::FinishLevel(bool isSuccess) {
    // Nothing but a win ends a Classic level: it has no time limit.
    if (!isSuccess || _isEndGame) return;
    _isEndGame = true;
    GameManager::Instance().SetStateGame(StateGameEnum::Pause);
    DataManager& data = DataManager::Instance();
    const int32_t maxCountLevel = Levels() ? Levels()->MaxCountLevel() : 0;
    // The last authored level stays in L; the made-up levels beyond it count in S.
    if (data.LastLevel() + 1 < maxCountLevel) data.LevelUp();
    else data.LevelUpHelper();
    AfterRealSeconds(WinDelaySec, [this] { Win(); });
    VibrationManager::Instance().TriggerSuccess();
    data.CheckAchievementCompleteLevel(maxCountLevel);
    // From the second win on, the daily quests count the level (CompleteLevelClassicMode + 1) once
    // the daily-quest controller joins; analytics gets "CompleteLevel_" + (L + S) once its manager
    // joins.
    if (CheckShowRateUs()) RateUsManager::Instance().ShowRateUs();
}

bool FidgetGame::CheckShowRateUs() const { return FakeLoadingController::IsRateUsDue(); }

void FidgetGame::Win() {
    if (ScreenGameDefaultMode* screen = FlowScreens::Found<ScreenGameDefaultMode>()) {
        screen->HideAnimation();
        AfterRealSeconds(HideGameScreenDelaySec, [this] { HideGameScreenDefaultMode(); });
    }
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    const int64_t reward = Score() ? Score()->CountLevelScore() : 0;
    if (ScreenWin* win = FlowScreens::Found<ScreenWin>()) {
        win->Init(reward, {.onShowAction = {},
                           .onNextAction = FlowCallback::To(*this, &FidgetGame::OnLoadNextLevel),
                           .onAddScoreAction = FlowCallback::To(*this, &FidgetGame::PayWinReward)});
        FlowScreens::Show(win);
        return;
    }
    PayWinReward(reward);
    OnLoadDefaultMode();
}

void FidgetGame::HideGameScreenDefaultMode() { FlowScreens::Hide(FlowScreens::Found<ScreenGameDefaultMode>()); }

void FidgetGame::PayWinReward(int64_t reward) {
    // One payout per won level: the plain reward or the multiplied one, never both.
    if (!_winRewardPaid.Take()) return;
    AddScore(reward);
    DataManager::Instance().ClearBankedLevelReward();
}

void FidgetGame::AddScore(int64_t scoreAdd) {
    DataManager& data = DataManager::Instance();
    data.AddScore(scoreAdd);
    data.AddMoney(scoreAdd);
    // The leaderboard report, the wallpapers unlocked by score and the TopPlayer statistic join
    // here with the games service, the wallpaper configuration and the achievements table.
}

// ---- leaving ------------------------------------------------------------------------------------

void FidgetGame::LeaveClassicLevel() {
    // A won level is paid by its win screen, which opens WinDelaySec after the last press: a leave
    // asked for in between waits for it (the win hides the back button).
    if (_isEndGame) return;
    // The level is abandoned: nothing is paid and the scene reloads on the same level.
    _leave.After(*this, LeaveDelaySec, [] {
        if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
        if (ScreenGameDefaultMode* screen = FlowScreens::Found<ScreenGameDefaultMode>()) screen->HideAnimation();
    }, [this] { OnLoadDefaultMode(); });
}

void FidgetGame::LeaveFreeMode() {
    // Leaving Free mode, by either back route, pays the points of this Free game.
    _leave.After(*this, LeaveDelaySec, [this] {
        if (Score()) AddScore(Score()->CountLevelScore());
        if (ScreenGameFreeMode* screen = FlowScreens::Found<ScreenGameFreeMode>()) screen->HideAnimation();
        if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    }, [this] { OnLoadDefaultMode(); });
}

void FidgetGame::OnLoadNextLevel() {
    _leave.Now([this] { OnLoadDefaultMode(); });
}

void FidgetGame::OnLoadDefaultMode() { GameManager::Instance().LoadDefaultMode(); }

void FidgetGame::OnLoadArcadeMode() {
    // The Arcade scene has no game of its own yet: loading it would leave the player on an empty
    // scene with no way back, so the entry stays in the menu until that game joins.
    Engine::Log::Info("Arcade mode is not available in this build");
}

void FidgetGame::OnLoadBattleMode() {
    // Battles start here (BattleController.StartBattle, the opponent-found screen) once the
    // battle controller joins; until then the entry does nothing.
}

}  // namespace Common::GameLogic::DefaultMode::MainSystem
