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
#include "engine/render/RenderTexture.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/classic/ClassicBattleEntry.h"
#include "game/localization/QLocalizationManager.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/shared/FlowCallback.h"
#include "game/modes/shared/FlowScreens.h"
#include "game/modes/shared/GameScreenWiring.h"
#include "game/modes/shared/ScoreController.h"
#include "game/modes/shared/SceneLoadingStart.h"
#include "game/modes/shared/ScreenBatch.h"
#include "game/progression/DailyQuestController.h"
#include "game/progression/WallpaperMusic.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/BattleController.h"
#include "engine/render/RenderTexture.h"
#include "game/progression/AvatarController.h"
#include "game/progression/WallpaperArea.h"
#include "game/progression/WallpaperUnlocks.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/RateUsManager.h"
#include "game/services/StatisticValues.h"
#include "game/services/TotalScoreReporter.h"
#include "game/services/VibrationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/classic/ScreenGameDefaultMode.h"
#include "game/ui/screens/classic/ScreenGameFreeMode.h"
#include "game/ui/screens/classic/ScreenSelectFree.h"
#include "game/ui/screens/classic/ScreenTutor.h"
#include "game/ui/screens/classic/ScreenWin.h"
#include "game/ui/screens/home/ScreenFoundBot.h"
#include "game/ui/screens/home/ScreenInformationTickets.h"
#include "game/ui/screens/home/PopupDailyQuest.h"
#include "game/ui/screens/home/PopupNewSkin.h"
#include "game/ui/screens/home/ScreenShop.h"
#include "game/ui/screens/home/ScreenMenu.h"
#include "game/ui/screens/home/ScreenNotEnoughTickets.h"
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
using BaseLogic::UISystem::GUIController;
using BaseLogic::UISystem::GUIScreen;
using BaseLogic::UISystem::GameScreen::PopupDailyQuest;
using BaseLogic::UISystem::GameScreen::PopupNewSkin;
using BaseLogic::UISystem::GameScreen::ScreenShop;
using BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using BaseLogic::UISystem::GameScreen::ScreenTutor;
using BaseLogic::UISystem::GameScreen::ScreenWin;
using BaseLogic::UISystem::MainScreen::ScreenFoundBot;
using BaseLogic::UISystem::MainScreen::ScreenInformationTickets;
using BaseLogic::UISystem::MainScreen::ScreenNotEnoughTickets;
using BaseLogic::UISystem::MenuScreen::ScreenMenu;
using BaseLogic::UISystem::MenuScreen::ScreenTop;
using Flow::FlowCallback;
using Flow::FlowScreens;
using Flow::GameScreenWiring;
using DailyQuestSystem::DailyQuestController;
using DailyQuestSystem::DailyQuestTypeEnum;
using LevelSystem::LevelController;
using ScoreSystem::ScoreController;

// The level number the player sees is one more than the index the level controller builds.
// Summed wide and kept below INT32_MAX, so that the shown number (index + 1) cannot overflow either.
int32_t LevelIndex() { return static_cast<int32_t>(std::min<int64_t>(int64_t{DataManager::Instance().LastLevel()} + DataManager::Instance().LastLevelSecond(), INT32_MAX - 1)); }

// Gives null when no board is built. The game screens receive that null as it is, so their Init
// has to be able to take it.
Engine::Transform* BoardTransform(LevelController& levels) {
    ObjectSystem::FidgetModel* board = levels.CurrentFidgetModel();
    return board ? &board->GetTransform() : nullptr;
}

}  // namespace

void FidgetGame::Awake() { Owner().SetAsFirstSibling(); }

// These values are only stored here. InitialControllers hands them to the level and score
// controllers, so they have to be set before StartGame.
void FidgetGame::SetConfigs(LevelSystem::LevelsConfig levelsConfig, ObjectSystem::FidgetInformationsConfig fidgetInformationsConfig,
                            ScoreSystem::ScoreBonusConfig scoreBonusConfig) {
    _levelsConfig = std::move(levelsConfig);
    _fidgetInformationsConfig = std::move(fidgetInformationsConfig);
    _scoreBonusConfig = std::move(scoreBonusConfig);
}

// All three controllers are required: StartGame throws std::logic_error if one of them is null.
// The battle and daily-quest controllers set below are optional and are tested wherever they are
// used.
void FidgetGame::SetControllers(FakeLoadingController* fakeLoadingController, LevelController* levelController, ScoreController* scoreController) {
    _fakeLoadingController = fakeLoadingController;
    _levelController = levelController;
    _scoreController = scoreController;
}

// Both pointers may be null. Without battleController no tickets are set up and the menu shows
// DefaultMaxTickets as its cap; without battleEntry the ticket and opponent screens are not
// created and the menu's Battle does nothing.
void FidgetGame::SetBattle(BattleSystem::BattleController* battleController, ClassicBattleEntry* battleEntry, BattleSystem::BattleConfig battleConfig) {
    _battleController = battleController;
    _battleEntry = battleEntry;
    _battleConfig = std::move(battleConfig);
}

void FidgetGame::SetDailyQuests(DailyQuestSystem::DailyQuestConfig dailyQuestConfig,
                                DailyQuestSystem::DailyQuestInformationConfig dailyQuestInformationConfig, DailyQuestController* dailyQuestController) {
    _dailyQuestConfig = std::move(dailyQuestConfig);
    _dailyQuestInformationConfig = std::move(dailyQuestInformationConfig);
    _dailyQuestController = dailyQuestController;
}

void FidgetGame::SetLoadingValues(float fakeTimeValueSec, float fakeTimeStopValueSec, float startSliderValue) {
    _fakeTimeValue = fakeTimeValueSec;
    _fakeTimeStopValue = fakeTimeStopValueSec;
    _startSliderValue = startSliderValue;
}

void FidgetGame::SetProgressionConfigs(WallpaperSystem::WallpaperConfig wallpaperConfig, AvatarSystem::AvatarShopConfig avatarShopConfig) {
    _wallpaperConfig = std::move(wallpaperConfig);
    _avatarShopConfig = std::move(avatarShopConfig);
}

LevelController* FidgetGame::Levels() const { return _levelController.Get(); }
ScoreController* FidgetGame::Score() const { return _scoreController.Get(); }

// ---- set-up ---------------------------------------------------------------------------------------

void FidgetGame::StartGame() {
    // Checked here, at the call, so that a badly built scene fails at once and not later inside
    // the routine, where Levels() and Score() are used without a null test.
    if (!_fakeLoadingController || !_levelController || !_scoreController)
        throw std::logic_error("FidgetGame::StartGame: set the scene's controllers (SetControllers) before the game starts");
    StartRoutine(InitialControllers());
}

Engine::Task<void> FidgetGame::InitialControllers() {
    // The loading asks mayFinish, which reads this flag. Clearing it first holds back the end of
    // the loading, and with it ShowMenu, until the last line of this routine sets it to true.
    _isInitial = false;
    // mayFinish may be asked after this component is gone; the handle then tests false and the
    // answer is "not yet" instead of a read through a dead pointer.
    const Engine::Handle<FidgetGame> self(this);
    // Built and started outside the co_await expression: g++ 12 destroys temporaries made inside
    // one twice.
    Flow::SceneLoadingStart::Options loading{
        .fakeTimeValueSec = _fakeTimeValue,
        .startSliderValue = _startSliderValue,
        .fakeTimeStopValueSec = _fakeTimeStopValue,
        // The level counters come from the save. Before the first win there is no menu: the first
        // level starts as soon as loading ends.
        .afterDataLoaded =
            [] {
                // ShowMenu finds this request through NeedSkipMenu and starts the level in place
                // of the menu.
                if (DataManager::Instance().LastLevel() == 0) GameManager::Instance().SetFastStart();
            },
        .onEnd = FlowCallback::To(*this, &FidgetGame::ShowMenu),
        .mayFinish = [self] { return self && self->_isInitial; }};
    Engine::Task<void> loadingStart = Flow::SceneLoadingStart::Run(_fakeLoadingController, std::move(loading));
    co_await loadingStart;
    // LevelIndex reads the save, so it can be used only after the wait above. With LastLevel 12
    // and LastLevelSecond 3 the controller gets index 15, which the menu and the game screen show
    // as level 16.
    Levels()->Init(_levelsConfig, _fidgetInformationsConfig, LevelIndex());
    Score()->Init(_scoreBonusConfig);
    // A new opponent is drawn on every load of this scene; tickets earned meanwhile are caught up.
    if (_battleController) {
        _battleController->Init(_battleConfig, true);
        // A battle entered in an earlier run that ended before its race gives its ticket back.
        _battleController->GiveBackUnplayedTicket();
    }
    // Avatars come before the quests and the screens: the quests take their unlock callbacks from
    // this controller, and the menu, the shop and the quest popup read its texture or unlock state
    // while they are wired.
    if (AvatarSystem::AvatarController* avatars = AvatarSystem::AvatarController::Find()) avatars->Init(_avatarShopConfig);
    // Has to run before InitialScreens, because wiring the menu and the quest popup reads the
    // reward count and the quest list from the controller.
    InitialDailyQuests();

    co_await InitialScreens();
    // The wallpaper's music plays from here on, through the menu and the levels.
    UpdateCurrentWallpaper();

    Score()->SetLevelScore(0);
    _isEndGame = false;
    _isShowedAddTime = false;
    // Set last on purpose: from here on mayFinish answers true, and ShowMenu may look for screens
    // that are now created and wired. Setting it earlier could open the menu without its
    // callbacks.
    _isInitial = true;
}

Engine::Task<void> FidgetGame::InitialScreens() {
    // This ends only the screen set-up. InitialControllers goes on and still sets _isInitial, so
    // the loading can finish; the rest of the flow copes by testing the screens it looks up before
    // using them.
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
        .Create<ScreenSelectFree>("ScreenSelectFree")
        .Create<PopupDailyQuest>("PopupDailyQuest")
        .Create<PopupNewSkin>("PopupNewSkin")
        .Create<ScreenShop>("ScreenShop");
    // The same test guards WireScreens below and the ticket action in WireMenu, so the ticket
    // screens and their callbacks exist together or not at all.
    if (_battleEntry) {
        screens.Create<ScreenNotEnoughTickets>("ScreenNotEnoughTickets")
            .Create<ScreenInformationTickets>("ScreenInformationTickets")
            .Create<ScreenFoundBot>("ScreenFoundBot");
    }
    // The Wire methods look their screens up by type and return silently when one is missing.
    // Calling them before this wait ends would leave screens with no callbacks and no error to
    // show for it.
    co_await screens.AllMade();

    WireSelectFree();
    WireMenu();
    if (_battleEntry) _battleEntry->WireScreens();
    WireDailyQuestPopup();
    WireNewSkin();
    WireShop();
}

void FidgetGame::WireSelectFree() {
    ScreenSelectFree* select = FlowScreens::Found<ScreenSelectFree>();
    if (!select) return;
    // The two callbacks that change the flow go through FlowCallback::To and this object. The two
    // unlock callbacks capture nothing and go straight to the save, so a board unlocked here stays
    // unlocked whether or not it is played.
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
    menu->Init(LevelIndex() + 1, _battleController ? _battleConfig.MaxTicket() : DefaultMaxTickets);
    if (AvatarSystem::AvatarController* avatars = AvatarSystem::AvatarController::Find()) menu->ShowAvatarTexture(avatars->GetTexture());
    // The battle action is wired even when the scene has no battle, because OnLoadBattleMode tests
    // for the entry itself. The ticket action would need the entry object to bind to, so without
    // one it is an empty function.
    menu->InitAction({.onStartPlayAction = FlowCallback::To(*this, &FidgetGame::OnPlayGameDefaultMode),
                      .onOpenShopAction = FlowCallback::To(*this, &FidgetGame::OpenShop),
                      .onOpenFreeModeAction = FlowCallback::To(*this, &FidgetGame::OpenFreeSelection),
                      .onOpenArcadeModeAction = FlowCallback::To(*this, &FidgetGame::OnLoadArcadeMode),
                      .onOpenBattleModeAction = FlowCallback::To(*this, &FidgetGame::OnLoadBattleMode),
                      .onOpenTicketAction = _battleEntry ? FlowCallback::To(*_battleEntry.Get(), &ClassicBattleEntry::OpenTickets) : std::function<void()>{}});
    WireDailyQuestMenu();
}

// Also given to the shop as its update callback, so a wallpaper chosen there is shown without
// reloading the scene.
void FidgetGame::UpdateCurrentWallpaper() { WallpaperSystem::WallpaperArea::ShowCurrent(_wallpaperConfig); }

// ---- menu ---------------------------------------------------------------------------------------

void FidgetGame::ShowMenu() {
    GameManager& game = GameManager::Instance();
    if (game.NeedSkipMenu()) {
        // Reset before the level starts, so one request skips the menu for one load and does not
        // carry over to the next.
        game.ResetFastStart();
        OnPlayGameDefaultMode();
    } else if (!ShowDailyQuestFirst()) {
        FlowScreens::Show(FlowScreens::Found<ScreenMenu>());
    }
    ScreenTop* top = FlowScreens::Found<ScreenTop>();
    if (!top) return;
    FlowScreens::Show(top);
    // The panels are decided after the delay, not now, so TopPanelsAfterMenu sees which screen is
    // really open by then.
    AfterRealSeconds(TopPanelsDelaySec, [this] { TopPanelsAfterMenu(); });
}

void FidgetGame::TopPanelsAfterMenu() {
    ScreenTop* top = FlowScreens::Found<ScreenTop>();
    if (!top) return;
    top->ShowMoneyPanel();
    // The settings stay hidden while the daily-quest popup stands in for the menu.
    const PopupDailyQuest* popup = FlowScreens::Found<PopupDailyQuest>();
    // A player without a win yet gets the money panel but no settings.
    if (DataManager::Instance().LastLevel() != 0 && !(popup && popup->IsShowed())) top->ShowSettings();
}

void FidgetGame::OpenFreeSelection() {
    ScreenSelectFree* select = FlowScreens::Found<ScreenSelectFree>();
    if (!select) return;
    // The top bar's back button and the selection's own back action both lead to
    // CloseFreeSelection, so either one also takes the back button away again. This comes after
    // the null test above: without a selection screen the menu stays as it is.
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

// The common way back from the free selection, the quest popup, the new-skin popup and the shop.
// It undoes ReplaceMenuWith: settings and menu return first, then the given screen is hidden.
void FidgetGame::BackToMenu(GUIScreen* screen) {
    if (auto* top = FlowScreens::Found<ScreenTop>()) top->ShowSettings();
    FlowScreens::Show(FlowScreens::Found<ScreenMenu>());
    FlowScreens::Hide(screen);
}

// Takes a member function so that the caller names where Back leads: closing the selection,
// leaving a Classic level or leaving Free mode.
void FidgetGame::GiveTopBarBack(void (FidgetGame::*leave)()) {
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->ShowBackButton(FlowCallback::To(*this, leave));
}

// ---- starts -------------------------------------------------------------------------------------

bool FidgetGame::BeginGame() { return !_leave.IsLeaving() && !(_battleEntry && _battleEntry->IsEntered()) && _gameStart.Take(); }

// Starts the Classic level, from the menu or directly from ShowMenu. BeginGame takes its one-shot
// last, after the leave and battle tests, so a start refused by one of those does not use it up.
void FidgetGame::OnPlayGameDefaultMode() {
    // One game per scene load: the board is made live once and its counter started once.
    if (!BeginGame()) return;
    // A visible menu is removed only when its hide animation is over. On a fast start it was never
    // shown, so there is no animation to wait for and it goes at once.
    if (ScreenMenu* menu = FlowScreens::Found<ScreenMenu>(); menu && menu->IsShowed())
        menu->HideAnimation([] { FlowScreens::Remove<ScreenMenu>(); });
    else
        FlowScreens::Remove<ScreenMenu>();
    // At LastLevel 0 no back button is given, and ShowGameScreenDefaultMode passes isBlockBack for
    // the same case, so the first level offers no way out by either route.
    if (DataManager::Instance().LastLevel() != 0) GiveTopBarBack(&FidgetGame::LeaveClassicLevel);
    FlowScreens::Remove<ScreenSelectFree, ScreenGameFreeMode, ScreenNotEnoughTickets, ScreenFoundBot, ScreenInformationTickets, ScreenShop>();
    GameManager::Instance().SetTypeGame(TypeGameEnum::DefaultMode);
    // The board is not live during this delay, but the back button already is.
    // StartDefaultLevelNow therefore checks again before it starts anything.
    AfterRealSeconds(PlayStartDelaySec, [this] { StartDefaultLevelNow(); });
}

void FidgetGame::StartDefaultLevelNow() {
    // Back may have been pressed during the start delay. Without the IsLeaving test the level
    // would start, and its screen open, while the scene is on its way out.
    if (_leave.IsLeaving() || !Levels() || !Score()) return;
    Levels()->StartLevel(FlowCallback::To(*this, &FidgetGame::GetPop));
    ShowGameScreenDefaultMode();
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

void FidgetGame::ShowGameScreenDefaultMode() {
    ScreenGameDefaultMode* screen = FlowScreens::Found<ScreenGameDefaultMode>();
    if (!screen) return;
    const bool isBlockBack = DataManager::Instance().LastLevel() == 0;
    // Init returns the function that shows gained points, and the score controller calls it
    // through OnScoreAction. If the screen is missing, the method has already returned and the
    // level runs without that display.
    Score()->OnScoreAction = screen->Init(BoardTransform(*Levels()), LevelIndex() + 1, isBlockBack, GameScreenWiring::ServicesFor(Score()),
                                          FlowCallback::To(*this, &FidgetGame::LeaveClassicLevel));
    screen->InitTimer();
    FlowScreens::Show(screen);
}

void FidgetGame::OnPlayGameFreeMode(int32_t indexLevel) {
    // A second board tapped while the selection fades out starts nothing.
    if (!BeginGame()) return;
    // The selection that called this method is among the removed screens, as is the Classic game
    // screen. ScreenTop stays, because it carries the back button set below.
    FlowScreens::Remove<ScreenMenu, ScreenGameDefaultMode, ScreenSelectFree, ScreenNotEnoughTickets, ScreenFoundBot, ScreenInformationTickets, ScreenShop>();
    if (!Levels() || !Score()) return;
    GameManager::Instance().SetTypeGame(TypeGameEnum::FreeMode);
    // The chosen board has to be built before StartLevel makes it live and before the game screen
    // asks for its transform. Classic needs no such call, since its index was handed over in
    // Levels()->Init.
    Levels()->CreateFidget(indexLevel);
    Levels()->StartLevel(FlowCallback::To(*this, &FidgetGame::GetPop));
    ShowGameScreenFreeMode();
    GiveTopBarBack(&FidgetGame::LeaveFreeMode);
    if (!DataManager::Instance().PlayerData().TutorCompleted) StartRoutine(InitialTutor());

    // Arms a one-time check in GetPop. A Free game is counted in the statistics at its first
    // press, so opening a board and leaving it untouched counts nothing.
    _isCheckPopFreeMode = true;
    Score()->InitBonus();
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

void FidgetGame::ShowGameScreenFreeMode() {
    ScreenGameFreeMode* screen = FlowScreens::Found<ScreenGameFreeMode>();
    if (!screen) return;
    ScreenGameFreeMode::Effects effects =
        screen->Init(BoardTransform(*Levels()), GameScreenWiring::ServicesFor(Score()), FlowCallback::To(*this, &FidgetGame::LeaveFreeMode));
    // The screen hands back two functions: one for bonuses and one for added points. They are
    // moved into the score controller, which calls them as the player scores.
    Score()->OnBonusAction = std::move(effects.showMultiApproval);
    Score()->OnScoreAction = std::move(effects.showAddScoreEffect);
    FlowScreens::Show(screen);
}

Engine::Task<void> FidgetGame::InitialTutor() {
    if (!GUIController::IsAwake()) co_return;
    // Creating the screen may take some time while the board is already live. Presses made
    // meanwhile do not advance the tutorial, because the subscription below starts only once the
    // screen exists.
    ScreenTutor* tutor = co_await GUIController::Instance().CreateScreen<ScreenTutor>("ScreenTutor");
    if (!tutor) co_return;
    // The function passed in marks the tutorial as finished in the save; the one returned moves
    // the screen to its next hint and is kept for TutorNextStep.
    _tutorNextStep = tutor->Init([] { DataManager::Instance().FinishTutor(); });
    // The first press after the tutorial shows moves it to its second hint, once.
    _tutorNextStepToken = OnPopAction.Subscribe(*this, &FidgetGame::TutorNextStep);
    FlowScreens::Show(tutor);
}

void FidgetGame::TutorNextStep() {
    // Unsubscribed before the step runs, so later presses do not come here again. The function is
    // moved into a local, which keeps it alive during the call even if the member is assigned
    // meanwhile.
    OnPopAction.Unsubscribe(_tutorNextStepToken);
    if (const std::function<void()> nextStep = std::move(_tutorNextStep)) nextStep();
}

// ---- play ---------------------------------------------------------------------------------------

void FidgetGame::GetPop(Engine::Vector3 position, Engine::Color color, bool isFreeMode) {
    // Presses from both modes arrive here through the callback given to StartLevel. The order
    // matters: the level is checked for its end first, then listeners and statistics are served,
    // and the score comes last.
    VibrationManager::Instance().TriggerMediumImpact();
    // A press after the level has ended (or while leaving it) still vibrates and scores, but does
    // not count toward the level.
    if (!isFreeMode && !_isEndGame && !_leave.IsLeaving()) {
        // KillItem answers true when the press completes the level. FinishLevel then sets
        // _isEndGame before the score is added below, so the points of this last press are already
        // part of the banked reward.
        if (LevelController* levels = Levels(); levels && levels->KillItem()) FinishLevel(true);
    }
    OnPopAction.Invoke();
    if (isFreeMode && _isCheckPopFreeMode) {
        // Cleared before the statistics are touched: the first press counts one Free game and
        // reports the board's type, and the following presses of the same game skip this block.
        _isCheckPopFreeMode = false;
        DataManager::Instance().IncrementStatistic(StatisticValues::FreeMode, 1);
        if (LevelController* levels = Levels()) DataManager::Instance().CheckHelperFidget(levels->CurrentFidgetType());
    }
    if (ScoreController* score = Score()) {
        // Added before CountLevelScore is read, so the banked amount includes this press. Once the
        // reward is paid, banking stops; a late press would otherwise put back the amount that
        // PayWinReward has cleared.
        score->AddLevelScore(isFreeMode, position);
        // A won level counts in the save from its last press; its reward (what the win screen
        // will pay, presses after the last one included) is kept there with it until paid.
        if (!isFreeMode && _isEndGame && !_winRewardPaid.IsTaken()) DataManager::Instance().BankLevelReward(score->CountLevelScore());
    }
}

void FidgetGame::FinishLevel(bool isSuccess) {
    // Nothing but a win ends a Classic level: it has no time limit.
    if (!isSuccess || _isEndGame) return;
    // Set before anything else, so that further presses can neither finish the level a second time
    // nor count toward it. A leave asked for from now on is ignored by LeaveClassicLevel.
    _isEndGame = true;
    GameManager::Instance().SetStateGame(StateGameEnum::Pause);
    DataManager& data = DataManager::Instance();
    // With 30 authored levels, a win at LastLevel 28 passes the test below (29 < 30) and uses
    // LevelUp, while a win at 29 fails it (30 < 30) and uses LevelUpHelper. Without a level
    // controller the limit is 0 and the win goes to LevelUpHelper.
    const int32_t maxCountLevel = Levels() ? Levels()->MaxCountLevel() : 0;
    // The last authored level stays in L; the made-up levels beyond it count in S.
    if (data.LastLevel() + 1 < maxCountLevel) data.LevelUp();
    else data.LevelUpHelper();
    // The save is already updated at this point; only the win screen waits. Presses made during
    // the delay still score, which is why Win reads the score itself and gets no amount from here.
    AfterRealSeconds(WinDelaySec, [this] { Win(); });
    VibrationManager::Instance().TriggerSuccess();
    data.CheckAchievementCompleteLevel(maxCountLevel);
    // The first win does not count toward the daily quests.
    if (data.LastLevel() >= 2 && _dailyQuestController) _dailyQuestController->IncrementDailyQuest(DailyQuestTypeEnum::CompleteLevelClassicMode, 1);
    // The counters were raised above, so the sum includes this win. One of them is widened first,
    // so adding two large values cannot overflow 32 bits.
    BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send("CompleteLevel_", int64_t{data.LastLevel()} + data.LastLevelSecond());
    if (CheckShowRateUs()) RateUsManager::Instance().ShowRateUs();
}

bool FidgetGame::CheckShowRateUs() const { return FakeLoadingController::IsRateUsDue(); }

void FidgetGame::Win() {
    if (ScreenGameDefaultMode* screen = FlowScreens::Found<ScreenGameDefaultMode>()) {
        // The animation starts now and the screen is hidden HideGameScreenDelaySec later, so it
        // has time to play while the win screen opens over it.
        screen->HideAnimation();
        AfterRealSeconds(HideGameScreenDelaySec, [this] { HideGameScreenDefaultMode(); });
    }
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    // Read once, after the win delay. This amount goes to the win screen as the plain reward, or
    // is paid directly when there is no such screen.
    const int64_t reward = Score() ? Score()->CountLevelScore() : 0;
    if (ScreenWin* win = FlowScreens::Found<ScreenWin>()) {
        win->Init(reward, {.onShowAction = {},
                           .onNextAction = FlowCallback::To(*this, &FidgetGame::OnLoadNextLevel),
                           .onAddScoreAction = FlowCallback::To(*this, &FidgetGame::PayWinReward)});
        FlowScreens::Show(win);
        return;
    }
    // Without a win screen nobody can press Next or collect, so the reward is paid here and the
    // scene reloads at once. Otherwise the player would be stuck on a finished board.
    PayWinReward(reward);
    OnLoadDefaultMode();
}

void FidgetGame::HideGameScreenDefaultMode() { FlowScreens::Hide(FlowScreens::Found<ScreenGameDefaultMode>()); }

void FidgetGame::PayWinReward(int64_t reward) {
    // One payout per won level: the plain reward or the multiplied one, never both.
    if (!_winRewardPaid.Take()) return;
    // The reward is added first and its banked copy cleared straight after, so it is neither lost
    // nor left standing as still owed.
    AddScore(reward);
    DataManager::Instance().ClearBankedLevelReward();
}

// Used for a won level and for leaving Free mode. The same amount raises the score and the money:
// a reward of 250 adds 250 to each. The wallpaper check comes after the gain, so a threshold
// reached by this very amount unlocks at once.
void FidgetGame::AddScore(int64_t scoreAdd) {
    DataManager& data = DataManager::Instance();
    data.AddScore(scoreAdd);
    data.AddMoney(scoreAdd);
    WallpaperSystem::WallpaperUnlocks::UnlockByScore(_wallpaperConfig);
    GameServices::TotalScoreReporter::ReportAfterGain();
}

// ---- daily quests -------------------------------------------------------------------------------

void FidgetGame::InitialDailyQuests() {
    DailyQuestController* quests = _dailyQuestController.Get();
    if (!quests) return;
    // Every third completed quest unlocks an avatar of this scene's avatar controller.
    const Engine::Handle<AvatarSystem::AvatarController> avatars(AvatarSystem::AvatarController::Find());
    std::function<AvatarSystem::AvatarVariantType()> unlockAvatar;
    std::function<bool()> isUnlockAllAvatar;
    // Without an avatar controller both functions stay empty, and the quest controller receives
    // them like that. With one, they test the handle again at each call: if the controller has
    // gone by then, they report all avatars as unlocked.
    if (avatars) {
        unlockAvatar = [avatars] { return avatars ? avatars->UnlockAvatar() : AvatarSystem::AvatarVariantType::Avatar1; };
        isUnlockAllAvatar = [avatars] { return !avatars || avatars->IsUnlockAllAvatar(); };
    }
    quests->Init(_dailyQuestConfig, true, std::move(unlockAvatar), std::move(isUnlockAllAvatar),
                 [] { return DataManager::Instance().CountCompleteForUnlock(); });
}

void FidgetGame::WireDailyQuestMenu() {
    ScreenMenu* menu = FlowScreens::Found<ScreenMenu>();
    DailyQuestController* quests = _dailyQuestController.Get();
    if (!menu || !quests) return;
    // The menu registers and removes its quest display through this callback. The handle makes a
    // removal that comes after the controller is gone do nothing.
    const Engine::Handle<DailyQuestController> controller(quests);
    menu->InitDailyQuest(AvatarTexture(), FlowCallback::To(*this, &FidgetGame::OpenDailyQuest), quests->GetCountCanReward(),
                         [controller](DailyQuestSystem::IDailyQuestUI* ui, bool isAdd) {
                             if (controller) controller->OnChangeDailyQuestUIListener(ui, isAdd);
                         });
}

void FidgetGame::WireDailyQuestPopup() {
    PopupDailyQuest* popup = FlowScreens::Found<PopupDailyQuest>();
    DailyQuestController* quests = _dailyQuestController.Get();
    if (!popup || !quests) return;
    const Engine::Handle<DailyQuestController> controller(quests);
    const AvatarSystem::AvatarController* avatars = AvatarSystem::AvatarController::Find();
    // The quest data and the flag for an avatar still to win are read once, during wiring. Later
    // changes reach the popup through the listener it registers with the callbacks below.
    popup->Init(_dailyQuestInformationConfig, quests->DailyQuests(), quests->GetRewardCompleteQuest(), quests->GetAdsRewardCompleteQuest(),
                avatars && !avatars->IsUnlockAllAvatar(),
                {.onCloseAction = FlowCallback::To(*this, &FidgetGame::CloseDailyQuest),
                 .onUnlockAvatar = [controller] { if (controller) controller->GetSpecialReward(); },
                 .onGetRewardAction = [controller](bool isAdsReward) { if (controller) controller->ClaimReward(isAdsReward); },
                 .onUpdateQuestAction = [controller] { if (controller) controller->UpdateForceAllQuest(); },
                 .onChangeDailyQuestUiListener = [controller](DailyQuestSystem::IDailyQuestUI* ui, bool isAdd) {
                     if (controller) controller->OnChangeDailyQuestUIListener(ui, isAdd);
                 },
                 .onGetCountToUnlockAvatarFunc = [] { return DataManager::Instance().CountCompleteForUnlock(); },
                 .onShowNewSkinAction = FlowCallback::To(*this, &FidgetGame::OnDailyQuestAvatarWon)});
}

// Answers true when the popup has taken the place of the menu, in which case ShowMenu does not
// open the menu; CloseDailyQuest brings it in later. A missing popup answers false, so the player
// still gets a menu.
bool FidgetGame::ShowDailyQuestFirst() {
    PopupDailyQuest* popup = FlowScreens::Found<PopupDailyQuest>();
    if (!popup) return false;
    DataManager& data = DataManager::Instance();
    GameManager& game = GameManager::Instance();
    if (data.IsCompleteFirstDailyQuestShow() && !game.NeedShowDailyQuest()) return false;
    FlowScreens::Show(popup);
    // One showing settles one reason. If the popup was requested through the GameManager, only
    // that request is cleared, and the saved first-show mark is left as it was.
    if (game.NeedShowDailyQuest()) game.SetNeedShowDailyQuest(false);
    else data.CompleteFirstDailyQuestShow();
    return true;
}

void FidgetGame::OpenDailyQuest() { ReplaceMenuWith(FlowScreens::Found<PopupDailyQuest>()); }

void FidgetGame::ReplaceMenuWith(GUIScreen* screen) {
    // Returns before the menu is touched, so a screen that was not created leaves the player on
    // the menu and not on an empty scene.
    if (!screen) return;
    if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideSettings();
    if (ScreenMenu* menu = FlowScreens::Found<ScreenMenu>()) {
        menu->HideForceAnimation();
        FlowScreens::Hide(menu);
    }
    FlowScreens::Show(screen);
}

void FidgetGame::CloseDailyQuest() { BackToMenu(FlowScreens::Found<PopupDailyQuest>()); }

void FidgetGame::OnDailyQuestAvatarWon(AvatarSystem::AvatarVariantType) {
    PopupNewSkin* newSkin = FlowScreens::Found<PopupNewSkin>();
    // Without the new-skin popup the win is not announced and the player goes from the quests back
    // to the menu. Otherwise the new popup is shown before the quest popup is hidden, and closing
    // it leads to the menu.
    if (!newSkin) {
        CloseDailyQuest();
        return;
    }
    // The avatar just won is the current one, so the live picture shows it.
    newSkin->InitTexture(AvatarTexture());
    FlowScreens::Show(newSkin);
    FlowScreens::Hide(FlowScreens::Found<PopupDailyQuest>());
}

void FidgetGame::WireNewSkin() {
    if (PopupNewSkin* newSkin = FlowScreens::Found<PopupNewSkin>()) newSkin->InitActions(FlowCallback::To(*this, &FidgetGame::CloseNewSkin));
}

void FidgetGame::CloseNewSkin() { BackToMenu(FlowScreens::Found<PopupNewSkin>()); }

std::shared_ptr<Engine::Texture> FidgetGame::AvatarTexture() const {
    const AvatarSystem::AvatarController* avatars = AvatarSystem::AvatarController::Find();
    // The texture is null without an avatar controller. The menu's quest button, the shop and the
    // new-skin popup are given that null as it is.
    if (!avatars) return nullptr;
    return avatars->GetTexture();
}

// ---- shop ---------------------------------------------------------------------------------------

namespace {

// The title key of each achievement, in the order of AchievementNames.
constexpr const char* AchievementTitleKeys[] = {
    "achievement_new_level_5_title", "achievement_free_mode_1_title", "achievement_try_everything_all_title",
    "achievement_top_player_x_title", "achievement_level_up_all_title", "achievement_jump_5_title",
    "achievement_jump_10_title",      "achievement_take_star_5_title", "achievement_take_star_15_title",
};

}  // namespace

void FidgetGame::WireShop() {
    ScreenShop* shop = FlowScreens::Found<ScreenShop>();
    if (!shop) return;
    using WallpaperSystem::TypeWallpaperEnum;
    using AvatarSystem::AvatarVariantType;
    const Engine::Handle<AvatarSystem::AvatarController> avatars(AvatarSystem::AvatarController::Find());
    // Two groups of callbacks: wallpapers, money and achievements go to the save, while avatar
    // changes go to the avatar controller. The shop itself therefore needs no access to either.
    shop->Init(
        AvatarTexture(), _wallpaperConfig,
        {.onUnlockWallpaperAction = [](TypeWallpaperEnum type) { DataManager::Instance().UnlockWallpaper(type); },
         .onGetCurrentTypeWallpaperFunc = [] { return DataManager::Instance().PlayerData().CurrentWallpaper; },
         .onCheckForSpendFunc = [](int64_t money) { return DataManager::Instance().CheckForSpend(money); },
         .onSpendMoneyFunc = [](int64_t money) { return DataManager::Instance().SpendMoney(money); },
         .onSetCurrentWallpaperAction = [](TypeWallpaperEnum type) { DataManager::Instance().SetCurrentWallpaper(type); },
         .onCheckUnlockWallpaperFunc = [](TypeWallpaperEnum type) { return DataManager::Instance().CheckUnlockWallpaper(type); },
         .onUpdateCurrentWallpaperAction = FlowCallback::To(*this, &FidgetGame::UpdateCurrentWallpaper),
         .onCheckAchievementFunc = [](AchievementNames name) { return DataManager::Instance().IsGetAchievement(name); },
         .onGetAchievementTitleFunc = [](AchievementNames name) {
             // A name beyond the table gives an empty title instead of a read past its end: the
             // table has 9 keys, so index 8 is the last that finds one. A new achievement needs
             // its key added at the matching position.
             const auto index = static_cast<size_t>(name);
             return index < std::size(AchievementTitleKeys) ? QTools::QLocalizationManager::Instance().GetLocalText(AchievementTitleKeys[index])
                                                            : std::string();
         }},
        _avatarShopConfig,
        {.onSetCurrentAvatarAction = [avatars](AvatarVariantType variant) { if (avatars) avatars->SetCurrentAvatar(variant); },
         .onSetAvatarAction = [avatars](AvatarVariantType variant) { if (avatars) avatars->SetAvatar(variant); },
         .onCheckUnlockAvatarFunc = [avatars](AvatarVariantType variant) { return avatars && avatars->IsUnlockAvatar(variant); },
         .onGetCurrentTypeAvatarFunc = [] { return DataManager::Instance().PlayerData().AvatarData.CurrentAvatarType; },
         .onUpdateCurrentAvatarAction = {}},
        FlowCallback::To(*this, &FidgetGame::CloseShop));
}

void FidgetGame::OpenShop() { ReplaceMenuWith(FlowScreens::Found<ScreenShop>()); }

void FidgetGame::CloseShop() { BackToMenu(FlowScreens::Found<ScreenShop>()); }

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
        // Paid inside the leave, which happens once per scene, so pressing both back buttons pays
        // once. The points are read here, before the scene reloads and its set-up resets the level
        // score to 0.
        if (Score()) AddScore(Score()->CountLevelScore());
        if (ScreenGameFreeMode* screen = FlowScreens::Found<ScreenGameFreeMode>()) screen->HideAnimation();
        if (ScreenTop* top = FlowScreens::Found<ScreenTop>()) top->HideBackButton();
    }, [this] { OnLoadDefaultMode(); });
}

void FidgetGame::OnLoadNextLevel() {
    // Sent through _leave, so a second tap on Next does not load the scene twice. The next level
    // needs no argument: FinishLevel has raised the saved counters, and the new load reads them.
    _leave.Now([this] { OnLoadDefaultMode(); });
}

// Classic and Free games both end here. Loading the scene anew runs the whole set-up again, with a
// new board and a fresh start.
void FidgetGame::OnLoadDefaultMode() { GameManager::Instance().LoadDefaultMode(); }

void FidgetGame::OnLoadArcadeMode() {
    // Once per scene load, like every leave.
    _leave.Now([] {
        // The event is sent before the load is asked for, while this scene is still the one
        // running.
        BaseLogic::Managers::AnalyticSystem::AnalyticsEvents::Send("LoadArcadeMode");
        GameManager::Instance().LoadArcadeMode();
    });
}

// The entry decides by itself whether a battle may begin. Once it has taken one, BeginGame sees
// IsEntered and refuses to start a level behind the opponent search.
void FidgetGame::OnLoadBattleMode() {
    // A ticket spent (or the not-enough-tickets offer), then the opponent search.
    if (_battleEntry) _battleEntry->OnLoadBattleMode();
}

}  // namespace Common::GameLogic::DefaultMode::MainSystem
