#include "game/modes/classic/FidgetGame.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/modes/classic/FidgetModel.h"
#include "game/modes/classic/LevelController.h"
#include "game/modes/shared/PoolManager.h"
#include "game/modes/shared/ScoreController.h"
#include "game/progression/WallpaperMusic.h"
#include "game/services/FakeLoadingController.h"
#include "game/services/StatisticValues.h"
#include "game/services/VibrationManager.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/GameScreenTypes.h"
#include "game/ui/screens/ScreenGameDefaultMode.h"
#include "game/ui/screens/ScreenGameFreeMode.h"
#include "game/ui/screens/ScreenMenu.h"
#include "game/ui/screens/ScreenSelectFree.h"
#include "game/ui/screens/ScreenTop.h"
#include "game/ui/screens/ScreenTutor.h"
#include "game/ui/screens/ScreenWin.h"

namespace Common::GameLogic::DefaultMode::MainSystem {

namespace {

using BaseLogic::Managers::FakeLoadingController;
using BaseLogic::Managers::VibrationManager;
using BaseLogic::Managers::DataSystem::DataManager;
using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
using BaseLogic::Managers::MainSystem::TypeGameEnum;
using BaseLogic::Managers::PoolSystem::PoolManager;
using BaseLogic::Managers::PoolSystem::PoolType;
using BaseLogic::UISystem::GUIController;
using BaseLogic::UISystem::GUIScreen;
using BaseLogic::UISystem::GameScreen::ScreenGameDefaultMode;
using BaseLogic::UISystem::GameScreen::ScreenGameFreeMode;
using BaseLogic::UISystem::GameScreen::ScreenSelectFree;
using BaseLogic::UISystem::GameScreen::ScreenTutor;
using BaseLogic::UISystem::GameScreen::ScreenWin;
using BaseLogic::UISystem::MenuScreen::ScreenMenu;
using BaseLogic::UISystem::MenuScreen::ScreenTop;
using LevelSystem::LevelController;
using ScoreSystem::ScoreController;

using ScoreEffect = std::function<void(int64_t, Engine::Vector3)>;

template <class T>
T* Found() {
    return GUIController::IsAwake() ? GUIController::Instance().FoundScreen<T>() : nullptr;
}

void Show(GUIScreen* screen) {
    if (screen && GUIController::IsAwake()) GUIController::Instance().ShowScreen(*screen, false);
}

void Hide(GUIScreen* screen) {
    if (screen && GUIController::IsAwake()) GUIController::Instance().HideScreen(*screen);
}

// The level number the player sees is one more than the index the level controller builds.
int32_t LevelIndex() { return DataManager::Instance().LastLevel() + DataManager::Instance().LastLevelSecond(); }

// Screens live in the scene's pool for as long as the scene does; these reach the pool only while
// it is there, so a screen torn down after it does not make a new one.
BaseLogic::UISystem::GameScreen::PoolInstantiateFunc PoolInstantiate() {
    return [](const Engine::Prefab& prefab, Engine::Vector3 position, Engine::Quaternion rotation, PoolType poolType) -> Engine::GameObject* {
        return PoolManager::IsAwake() ? PoolManager::Instance().InstantiateFromPool(prefab, position, rotation, poolType) : nullptr;
    };
}

BaseLogic::UISystem::GameScreen::PoolDestroyAction PoolDestroy() {
    return [](Engine::GameObject* object) {
        if (PoolManager::IsAwake()) PoolManager::Instance().DestroyFromPool(object);
    };
}

// The screens (un)register as listeners of the level score while the score controller is there.
BaseLogic::UISystem::GameScreen::ScoreListenerRegistration ScoreRegistration(ScoreController* score) {
    return [score = Engine::Handle<ScoreController>(score)](BaseLogic::Interface::IScoreListener* listener, bool isAdd) {
        if (ScoreController* s = score.Get()) s->ChangeScoreListener(listener, isAdd);
    };
}

// A screen's handed-out effect, called only while the screen is there: the score controller
// keeps it for the whole scene, and the screen may be removed before.
template <class Screen, class... Args>
std::function<void(Args...)> WhileAlive(Screen* screen, std::function<void(Args...)> effect) {
    return [screen = Engine::Handle<Screen>(screen), effect = std::move(effect)](Args... args) {
        if (screen && effect) effect(args...);
    };
}

// Creates the screen by its address and counts itself done, made or not (a screen that fails to
// load is skipped by the flow).
template <class T>
Engine::Task<void> CreateCounted(std::string address, std::shared_ptr<int> pending) {
    try {
        co_await GUIController::Instance().CreateScreen<T>(address);
    } catch (const std::exception& e) {
        Engine::Log::Error("Screen " + address + " could not be made (" + e.what() + "); the game goes on without it");
    }
    --*pending;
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

ObjectSystem::FidgetModel::GetPopAction FidgetGame::PopReport() {
    return [self = Engine::Handle<FidgetGame>(this)](Engine::Vector3 position, Engine::Color color, bool isFreeMode) {
        if (self) self->GetPop(position, color, isFreeMode);
    };
}

LevelController* FidgetGame::Levels() const { return _levelController.Get(); }
ScoreController* FidgetGame::Score() const { return _scoreController.Get(); }

void FidgetGame::After(double delaySec, std::function<void()> action) {
    Engine::Runtime::Current().Routines().DelayCall(Owner(), delaySec, std::move(action));
}

template <class T>
void FidgetGame::HideAndRemoveIfPresent() {
    T* screen = Found<T>();
    if (!screen) return;
    // A screen that is not on show has nothing to hide: it goes at once.
    if (screen->IsShowed()) GUIController::Instance().HideAndRemoveScreen<T>();
    else GUIController::Instance().RemoveScreen<T>();
}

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
    DataManager& data = DataManager::Instance();
    // Before the first win there is no menu: the first level starts as soon as loading ends.
    if (data.LastLevel() == 0) GameManager::Instance().SetFastStart();

    co_await _fakeLoadingController->Init();
    const Engine::Handle<FidgetGame> self(this);
    _fakeLoadingController->StartMenu(
        _fakeTimeValue, _startSliderValue,
        [] {
            GameManager::Instance().SetStateGame(StateGameEnum::Menu);
            GameManager::Instance().SingInStart();
        },
        [self] {
            if (self) self->ShowMenu();
        },
        [self] { return self && self->_isInitial; }, _fakeTimeStopValue, true);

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
    auto pending = std::make_shared<int>(0);
    const auto create = [this, &pending](Engine::Task<void> creation) {
        ++*pending;
        StartRoutine(std::move(creation));
    };
    create(CreateCounted<ScreenMenu>("ScreenMenu", pending));
    create(CreateCounted<ScreenTop>("ScreenTop", pending));
    create(CreateCounted<ScreenGameFreeMode>("ScreenGameFreeMode", pending));
    create(CreateCounted<ScreenGameDefaultMode>("ScreenGameDefaultMode", pending));
    create(CreateCounted<ScreenWin>("ScreenWin", pending));
    create(CreateCounted<ScreenSelectFree>("ScreenSelectFree", pending));
    // A named predicate: g++ 12 destroys a lambda temporary inside a co_await expression twice,
    // which would release `pending` once too often.
    const auto allMade = [pending] { return *pending == 0; };
    co_await Engine::Until(allMade);

    WireSelectFree();
    WireMenu();
}

void FidgetGame::WireSelectFree() {
    ScreenSelectFree* select = Found<ScreenSelectFree>();
    if (!select) return;
    const Engine::Handle<FidgetGame> self(this);
    select->Init(
        _levelsConfig.FreeLevelsData(),
        [self] {
            if (self) self->CloseFreeSelection();
        },
        [self](int32_t index) {
            if (self) self->OnPlayGameFreeMode(index);
        },
        [](int32_t index) { DataManager::Instance().UnlockFreeLevel(index); },
        [](int32_t index) { return DataManager::Instance().IsUnlockFreeLevel(index); });
}

void FidgetGame::WireMenu() {
    ScreenMenu* menu = Found<ScreenMenu>();
    if (!menu) return;
    // The ticket cap comes from the battle configuration once the scene has one.
    menu->Init(LevelIndex() + 1, DefaultMaxTickets);
    // The daily-quest entry (InitDailyQuest) joins with the daily-quest popup.
    const Engine::Handle<FidgetGame> self(this);
    menu->InitAction(
        [self] {
            if (self) self->OnPlayGameDefaultMode();
        },
        // The shop joins here with its screen; until then the entry does nothing.
        [] {},
        [self] {
            if (self) self->OpenFreeSelection();
        },
        [self] {
            if (self) self->OnLoadArcadeMode();
        },
        [self] {
            if (self) self->OnLoadBattleMode();
        },
        // The ticket information joins here with its screen.
        [] {});
}

void FidgetGame::OpenFreeSelection() {
    ScreenSelectFree* select = Found<ScreenSelectFree>();
    if (!select) return;
    if (auto* top = Found<ScreenTop>()) {
        const Engine::Handle<FidgetGame> self(this);
        top->ShowBackButton([self] {
            if (self) self->CloseFreeSelection();
        });
    }
    if (auto* menu = Found<ScreenMenu>()) {
        menu->HideForceAnimation();
        Hide(menu);
    }
    Show(select);
}

void FidgetGame::CloseFreeSelection() {
    if (auto* top = Found<ScreenTop>()) top->HideBackButton();
    BackToMenu(Found<ScreenSelectFree>());
}

void FidgetGame::BackToMenu(GUIScreen* screen) {
    if (auto* top = Found<ScreenTop>()) top->ShowSettings();
    Show(Found<ScreenMenu>());
    Hide(screen);
}

// ---- menu and starts ----------------------------------------------------------------------------

void FidgetGame::ShowMenu() {
    GameManager& game = GameManager::Instance();
    if (game.NeedSkipMenu()) {
        game.ResetFastStart();
        OnPlayGameDefaultMode();
    } else {
        // The first daily-quest popup opens here in place of the menu once it exists.
        Show(Found<ScreenMenu>());
    }
    ScreenTop* top = Found<ScreenTop>();
    if (!top) return;
    Show(top);
    After(TopPanelsDelaySec, [] {
        ScreenTop* bar = Found<ScreenTop>();
        if (!bar) return;
        bar->ShowMoneyPanel();
        if (DataManager::Instance().LastLevel() != 0) bar->ShowSettings();
    });
}

void FidgetGame::OnPlayGameDefaultMode() {
    // One start per scene load: the board is made live once and its counter started once.
    if (_isLevelStarting || _isLeaving) return;
    _isLevelStarting = true;

    if (ScreenMenu* menu = Found<ScreenMenu>(); menu && menu->IsShowed()) {
        const Engine::Handle<FidgetGame> self(this);
        menu->HideAnimation([self] {
            if (self) self->HideAndRemoveIfPresent<ScreenMenu>();
        });
    } else {
        HideAndRemoveIfPresent<ScreenMenu>();
    }
    if (ScreenTop* top = Found<ScreenTop>(); top && DataManager::Instance().LastLevel() != 0) {
        const Engine::Handle<FidgetGame> self(this);
        top->ShowBackButton([self] {
            if (self) self->LeaveClassicLevel();
        });
    }
    HideAndRemoveIfPresent<ScreenSelectFree>();
    HideAndRemoveIfPresent<ScreenGameFreeMode>();
    // The shop, ticket and opponent screens are removed here too once they exist.
    GameManager::Instance().SetTypeGame(TypeGameEnum::DefaultMode);
    After(PlayStartDelaySec, [this] { StartDefaultLevelNow(); });
}

void FidgetGame::StartDefaultLevelNow() {
    if (_isLeaving) return;
    LevelController* levels = Levels();
    ScoreController* score = Score();
    if (!levels || !score) return;
    const Engine::Handle<FidgetGame> self(this);
    levels->StartLevel(PopReport());
    if (ScreenGameDefaultMode* screen = Found<ScreenGameDefaultMode>()) {
        ObjectSystem::FidgetModel* board = levels->CurrentFidgetModel();
        ScoreEffect effect;
        const bool isBlockBack = DataManager::Instance().LastLevel() == 0;
        screen->Init(board ? &board->GetTransform() : nullptr, LevelIndex() + 1, isBlockBack, PoolInstantiate(), PoolDestroy(),
                     ScoreRegistration(score), effect, [self] {
                         if (self) self->LeaveClassicLevel();
                     });
        score->OnScoreAction = WhileAlive(screen, std::move(effect));
        screen->InitTimer();
        Show(screen);
    }
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

void FidgetGame::OnPlayGameFreeMode(int32_t indexLevel) {
    if (_isLeaving) return;
    HideAndRemoveIfPresent<ScreenMenu>();
    HideAndRemoveIfPresent<ScreenGameDefaultMode>();
    HideAndRemoveIfPresent<ScreenSelectFree>();
    // The shop, ticket and opponent screens are removed here too once they exist.

    LevelController* levels = Levels();
    ScoreController* score = Score();
    if (!levels || !score) return;
    GameManager::Instance().SetTypeGame(TypeGameEnum::FreeMode);
    levels->CreateFidget(indexLevel);
    const Engine::Handle<FidgetGame> self(this);
    levels->StartLevel(PopReport());

    if (ScreenGameFreeMode* screen = Found<ScreenGameFreeMode>()) {
        ObjectSystem::FidgetModel* board = levels->CurrentFidgetModel();
        std::function<void(int32_t)> multiApproval;
        ScoreEffect effect;
        screen->Init(board ? &board->GetTransform() : nullptr, PoolInstantiate(), PoolDestroy(), ScoreRegistration(score), multiApproval,
                     effect, [self] {
                         if (self) self->LeaveFreeMode();
                     });
        score->OnBonusAction = WhileAlive(screen, std::move(multiApproval));
        score->OnScoreAction = WhileAlive(screen, std::move(effect));
        Show(screen);
    }
    if (ScreenTop* top = Found<ScreenTop>()) {
        top->ShowBackButton([self] {
            if (self) self->LeaveFreeMode();
        });
    }
    if (!DataManager::Instance().PlayerData().TutorCompleted) StartRoutine(InitialTutor());

    _isCheckPopFreeMode = true;
    score->InitBonus();
    GameManager::Instance().SetStateGame(StateGameEnum::Game);
}

Engine::Task<void> FidgetGame::InitialTutor() {
    if (!GUIController::IsAwake()) co_return;
    ScreenTutor* tutor = co_await GUIController::Instance().CreateScreen<ScreenTutor>("ScreenTutor");
    if (!tutor) co_return;
    std::function<void()> nextStep;
    tutor->Init(nextStep, [] { DataManager::Instance().FinishTutor(); });
    // The first press after the tutorial shows moves it to its second hint, once.
    auto token = std::make_shared<Engine::SubscriptionToken>();
    *token = OnPopAction.Subscribe(tutor->Id(), [this, token, nextStep = std::move(nextStep)] {
        OnPopAction.Unsubscribe(*token);
        if (nextStep) nextStep();
    });
    Show(tutor);
}

// ---- play ---------------------------------------------------------------------------------------

void FidgetGame::GetPop(Engine::Vector3 position, Engine::Color color, bool isFreeMode) {
    VibrationManager::Instance().TriggerMediumImpact();
    // A press after the level has ended (or while leaving it) still vibrates and scores, but does
    // not count toward the level.
    if (!isFreeMode && !_isEndGame && !_isLeaving) {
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
    if (ScoreController* score = Score()) score->AddLevelScore(isFreeMode, position);
}

void FidgetGame::FinishLevel(bool isSuccess) {
    // Nothing but a win ends a Classic level: it has no time limit.
    if (!isSuccess || _isEndGame) return;
    _isEndGame = true;
    GameManager::Instance().SetStateGame(StateGameEnum::Pause);
    DataManager& data = DataManager::Instance();
    LevelController* levels = Levels();
    const int32_t maxCountLevel = levels ? levels->MaxCountLevel() : 0;
    // The last authored level stays in L; the made-up levels beyond it count in S.
    if (data.LastLevel() + 1 < maxCountLevel) data.LevelUp();
    else data.LevelUpHelper();
    After(WinDelaySec, [this] { Win(); });
    VibrationManager::Instance().TriggerSuccess();
    data.CheckAchievementCompleteLevel(maxCountLevel);
    // From the second win on, the daily quests count the level (CompleteLevelClassicMode + 1) once
    // the daily-quest controller joins; analytics gets "CompleteLevel_" + (L + S) once its manager
    // joins.
    if (CheckShowRateUs()) {
        // The rate-us prompt opens here once its manager joins.
    }
}

bool FidgetGame::CheckShowRateUs() const { return false; }

void FidgetGame::Win() {
    if (ScreenGameDefaultMode* screen = Found<ScreenGameDefaultMode>()) {
        screen->HideAnimation();
        After(HideGameScreenDelaySec, [] { Hide(Found<ScreenGameDefaultMode>()); });
    }
    if (ScreenTop* top = Found<ScreenTop>()) top->HideBackButton();
    const int64_t reward = Score() ? Score()->CountLevelScore() : 0;
    if (ScreenWin* win = Found<ScreenWin>()) {
        const Engine::Handle<FidgetGame> self(this);
        win->Init(
            reward, nullptr,
            [self] {
                if (self) self->OnLoadNextLevel();
            },
            [self](int64_t amount) {
                if (self) self->PayWinReward(amount);
            });
        Show(win);
        return;
    }
    PayWinReward(reward);
    OnLoadDefaultMode();
}

void FidgetGame::PayWinReward(int64_t reward) {
    // One payout per won level: the plain reward or the multiplied one, never both.
    if (_isWinRewardPaid) return;
    _isWinRewardPaid = true;
    AddScore(reward);
}

void FidgetGame::AddScore(int64_t scoreAdd) {
    DataManager& data = DataManager::Instance();
    data.AddScore(scoreAdd);
    data.AddMoney(scoreAdd);
    // The leaderboard report, the wallpapers unlocked by score and the TopPlayer statistic join
    // here with the games service, the wallpaper configuration and the achievements table.
}

// ---- leaving ------------------------------------------------------------------------------------

bool FidgetGame::BeginLeave() {
    if (_isLeaving) return false;
    _isLeaving = true;
    return true;
}

void FidgetGame::LeaveClassicLevel() {
    if (!BeginLeave()) return;
    // The level is abandoned: nothing is paid and the scene reloads on the same level.
    if (ScreenTop* top = Found<ScreenTop>()) top->HideBackButton();
    if (ScreenGameDefaultMode* screen = Found<ScreenGameDefaultMode>()) screen->HideAnimation();
    After(LeaveDelaySec, [this] { OnLoadDefaultMode(); });
}

void FidgetGame::LeaveFreeMode() {
    if (!BeginLeave()) return;
    // Leaving Free mode, by either back route, pays the points of this Free game.
    if (Score()) AddScore(Score()->CountLevelScore());
    if (ScreenGameFreeMode* screen = Found<ScreenGameFreeMode>()) screen->HideAnimation();
    if (ScreenTop* top = Found<ScreenTop>()) top->HideBackButton();
    After(LeaveDelaySec, [this] { OnLoadDefaultMode(); });
}

void FidgetGame::OnLoadNextLevel() {
    if (!BeginLeave()) return;
    OnLoadDefaultMode();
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
