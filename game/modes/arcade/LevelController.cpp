/*
 * Runs an arcade level as a series of rounds on one spawned board against a countdown. Init stores
 * the tables and calls CreateFidget, which picks the board type, copies the level row and sets up
 * the board; the countdown does not exist until StartLevel makes it. Update then drives the
 * countdown, whose callbacks lead to the timer listeners and the end action, while KillItem takes
 * presses and moves the rounds on. Between rounds GenerateRound stops the countdown and OnSpinEnd
 * releases it.
 */
#include "game/modes/arcade/LevelController.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/modes/arcade/ArcadeBackground.h"
#include "game/modes/arcade/ArcadeSounds.h"
#include "game/util/UtilityQX.h"
#include "platform/sound/ISoundService.h"

namespace Common::GameLogic::ArcadeMode::LevelSystem {

using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;

void LevelController::SetContentTransform(Engine::Transform* contentTransform) { _contentTransform = Engine::Handle<Engine::Transform>(contentTransform); }

void LevelController::SetBackground(ArcadeBackground* background) { _mainBackCanvasImage = Engine::Handle<ArcadeBackground>(background); }

void LevelController::Init(int32_t lastLevel, int32_t lastTypeFidgetArcade, LevelsArcadeConfig levelsConfig,
                           ObjectSystem::FidgetArcadeInfoConfig fidgetInformationsConfig, std::function<void()> onEndTimerAction,
                           GetPopAction onGetPopAction) {
    _levelsConfig = std::move(levelsConfig);
    _fidgetInformationsConfig = std::move(fidgetInformationsConfig);
    OnEndTimerAction = std::move(onEndTimerAction);
    CreateFidget(lastLevel, lastTypeFidgetArcade, std::move(onGetPopAction));
}

void LevelController::CreateFidget(int32_t indexLevel, int32_t idLastType, GetPopAction onGetPopAction) {
    const auto& boards = _fidgetInformationsConfig.FidgetsData();
    if (boards.empty() || _levelsConfig.LevelsData().empty())
        throw std::logic_error("Arcade LevelController::CreateFidget: give it a level table and at least one board (Init) first");
    std::vector<int32_t> types;
    for (int32_t i = 0; i < static_cast<int32_t>(boards.size()); ++i)
        if (i != idLastType) types.push_back(i);
    // A table of one board cannot avoid the last one; it plays it again rather than nothing.
    if (types.empty()) types.push_back(0);
    // The board type is the front of the shuffled candidates: with three boards and last type 1,
    // the draw is between 0 and 2. A last type outside the table, such as -1, excludes nothing.
    for (int i = 0; i < ShuffleTimes; ++i) UtilityQX::Shuffle(types);

    // The row is kept as a copy because GenerateRound reads the press count from it again for
    // later rounds.
    _currentLevelData = _levelsConfig.RowFor(indexLevel);
    _hasLevelData = true;
    _countRound = _currentLevelData.CountRound();
    _currentRound = 0;
    SpawnFidget(types.front(), boards[static_cast<size_t>(types.front())].FidgetModelTemplate());
    if (ArcadeBackground* background = _mainBackCanvasImage.Get()) background->SetSprite(_currentLevelData.BackgroundSprite());
    // The fraction is dropped, so a row of 45.9 seconds plays as 45.
    _timeLevel = static_cast<int32_t>(std::trunc(_currentLevelData.TimeLevel()));
    // Must come before the board's Init, which takes its number of targets from _countItem.
    SetCountItem(_currentLevelData.CountBallInRound());
    if (ObjectSystem::FidgetArcadeModel* board = CurrentFidgetModel()) board->Init(_countItem, std::move(onGetPopAction));
}

void LevelController::SpawnFidget(int32_t fidgetType, const Engine::Prefab& fidgetTemplate) {
    DestroyOldModel();
    _currentFidgetType = fidgetType;
    Engine::Transform* content = _contentTransform.Get();
    // Without a content transform the board is parented to this component's own object. The local
    // position and angles are zeroed afterwards, so the board sits unrotated on its parent's
    // origin either way.
    Engine::GameObject* board = fidgetTemplate.Instantiate(content ? &content->Owner() : &Owner(), content ? content->Position() : Engine::Vector3(0.0f));
    if (!board) return;
    board->GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    board->GetTransform().SetLocalEulerAngles(Engine::Vector3(0.0f));
    auto* model = board->GetComponent<ObjectSystem::FidgetArcadeModel>();
    if (!model) throw std::logic_error("Arcade board template '" + fidgetTemplate.Name() + "' has no FidgetArcadeModel at its root; build it with ArcadeBoardBuilder");
    _currentFidgetModel = Engine::Handle<ObjectSystem::FidgetArcadeModel>(model);
}

void LevelController::DestroyOldModel() {
    if (ObjectSystem::FidgetArcadeModel* board = _currentFidgetModel.Get()) GetWorld().Destroy(&board->Owner());
    // Cleared at once, so CurrentFidgetModel gives null until SpawnFidget has found the new model,
    // and stays null if no board could be instantiated.
    _currentFidgetModel = {};
}

void LevelController::MakeTimer(float seconds) {
    // The old countdown may be the one whose end callback is running: it is kept until the next
    // frame rather than destroyed under its own call.
    if (_timerPlayerBehaviour) _retiredTimer = std::move(_timerPlayerBehaviour);
    // Starts the tick comparison from this countdown's own length. A larger value left by an
    // earlier countdown would sound a tick on the first update of one that starts below five
    // seconds.
    _lastTickRemaining = seconds;
    const Engine::Handle<LevelController> self(this);
    _timerPlayerBehaviour = std::make_unique<TimerSystem::TimerBehaviour>(
        seconds,
        [self](bool) {
            if (LevelController* levels = self.Get()) levels->OnTimerEnd();
        },
        [self](float remaining) {
            if (LevelController* levels = self.Get()) levels->OnTimerTick(remaining);
        },
        true);
    _timerPlayerBehaviour->IsStartTimer = true;
}

void LevelController::StartLevel() { MakeTimer(static_cast<float>(_timeLevel)); }

void LevelController::RestartTimer() { MakeTimer(_timeAddForAds); }

void LevelController::OnTimerTick(float remaining) {
    // The reference is the level's time even after RestartTimer: a 20-second extra countdown on a
    // 45-second level starts near 20 of 45.
    const float needTime = static_cast<float>(_timeLevel);
    _timerListeners.Notify([&](BaseLogic::Interface::ITimerListener& listener) { listener.OnTimerChange(std::max(remaining, 0.0f), needTime); });
    // One tick a second through the last five, the last two higher.
    const int before = static_cast<int>(std::ceil(_lastTickRemaining));
    // Rounding up makes a sound fall where a whole second is crossed: going from 4.02 to 3.98
    // changes 5 to 4 and plays Tick, while 5.01 to 4.99 gives 5 and stays silent. Values 4, 3 and
    // 2 play Tick, 1 and 0 play TickFinal. A jump over several seconds, say from 8 to 3, plays one
    // sound.
    const int now = static_cast<int>(std::ceil(remaining));
    _lastTickRemaining = remaining;
    if (now < before && now >= 0 && now < LastTicksSec) Platform::ISoundService::Current().PlaySound(now < 2 ? ArcadeSounds::TickFinal : ArcadeSounds::Tick);
}

void LevelController::OnTimerEnd() {
    // Stopped before the end action runs, because that action may call RestartTimer; clearing the
    // flag afterwards would halt the new countdown.
    if (_timerPlayerBehaviour) _timerPlayerBehaviour->IsStartTimer = false;
    if (OnEndTimerAction) OnEndTimerAction();
}

float LevelController::TimeLeft() const { return _timerPlayerBehaviour ? _timerPlayerBehaviour->GetTime() : static_cast<float>(_timeLevel); }

void LevelController::Update() {
    // Done ahead of the state check, so a replaced countdown is released even when the game is not
    // in the Game state.
    _retiredTimer.reset();
    if (!_timerPlayerBehaviour || !GameManager::IsAwake() || GameManager::Instance().CurrentStateGame() != StateGameEnum::Game) return;
    // Time that ran out during the spin (decoy presses) ends the level now, not after the turn.
    if (!_timerPlayerBehaviour->IsStartTimer && _timerPlayerBehaviour->GetTime() < 0.0f && !_timerPlayerBehaviour->IsTimerEnd())
        _timerPlayerBehaviour->IsStartTimer = true;
    _timerPlayerBehaviour->UpdateTimer();
}

bool LevelController::KillItem(Engine::Transform& clickPosition, bool isSuccess) {
    if (isSuccess) {
        ++_countItemKill;
        if (_countItemKill == _countItem) {
            ++_currentRound;
            // On the last round no new one is generated, so the press count stays full and the
            // return test below can succeed. In earlier rounds GenerateRound resets it to zero,
            // which also has to happen before ShowProgress, or the finished round would be counted
            // twice.
            if (_currentRound < _countRound) GenerateRound();
        }
        ShowProgress();
    } else {
        if (_timerPlayerBehaviour) _timerPlayerBehaviour->RemoveTimer(_timeRemoveForError);
        // Listeners are told whole seconds while the countdown loses the exact amount: a penalty
        // of 2.5 is announced as 2.
        const int32_t missTime = static_cast<int32_t>(std::trunc(_timeRemoveForError));
        const Engine::Vector3 start = clickPosition.Position();
        _timerListeners.Notify([&](BaseLogic::Interface::ITimerListener& listener) { listener.OnTimeMissWithEffect(missTime, start, {}); });
    }
    // With two rounds of three targets, the third hit leaves 0 of 3 in round 1 and returns false;
    // the sixth leaves 3 of 3 with _currentRound at 2 and returns true.
    return _countItemKill >= _countItem && _currentRound == _countRound;
}

void LevelController::GenerateRound() {
    SetCountItem(_currentLevelData.CountBallInRound());
    const int32_t count = _countItem;
    ObjectSystem::FidgetArcadeModel* board = CurrentFidgetModel();
    if (board) {
        Engine::Transform& transform = board->GetTransform();
        // Ends any earlier turn first, so two tweens do not drive the same rotation.
        _spinTween.Kill();
        _isSpinning = true;
        _spinTween = Engine::Tweens::DoLocalRotate(transform, transform.LocalEulerAngles() + Engine::Vector3(0.0f, 360.0f, 0.0f), SpinDurationSec,
                                                   Engine::RotateMode::FastBeyond360);
        const Engine::Handle<LevelController> self(this);
        _spinTween.OnComplete([self] {
            if (LevelController* levels = self.Get()) levels->OnSpinEnd();
        });
        Platform::ISoundService::Current().PlaySound(ArcadeSounds::Spin);
    }
    // Held until OnSpinEnd, so the turn itself costs the player no time.
    if (_timerPlayerBehaviour) _timerPlayerBehaviour->IsStartTimer = false;
    // The roles change a third of the way into the 1.5-second spin. The board is looked up again
    // when the delay ends, so nothing is dealt if it has gone by then.
    AfterRealSeconds(ReInitDelaySec, [this, count] {
        if (ObjectSystem::FidgetArcadeModel* model = CurrentFidgetModel()) model->ReInit(count);
    });
    // With no board there is no tween to complete, and the countdown would stay stopped without
    // this call.
    if (!board) OnSpinEnd();
}

void LevelController::OnSpinEnd() {
    _isSpinning = false;
    // A countdown that has already ended is not started again by the end of a turn.
    if (_timerPlayerBehaviour && !_timerPlayerBehaviour->IsTimerEnd()) _timerPlayerBehaviour->IsStartTimer = true;
}

void LevelController::ShowProgress() {
    // Each round is worth an equal share, filled by its hits: in round 1 of three (counted from
    // 0), 2 of 4 hits give 1/3 + 1/3 * 1/2 = 0.5. Zero counts yield 0 instead of a division by
    // zero.
    const float part = _countItem > 0 ? static_cast<float>(_countItemKill) / static_cast<float>(_countItem) : 0.0f;
    const float one = _countRound > 0 ? 1.0f / static_cast<float>(_countRound) : 0.0f;
    const float progress = one * static_cast<float>(_currentRound) + one * part;
    const int32_t round = _currentRound;
    _progressListeners.Notify([&](BaseLogic::Interface::IProgressListener& listener) { listener.OnProgressChange(progress, round); });
}

// Sets the goal and clears the hits together, so hits from one round are not measured against the
// goal of the next.
void LevelController::SetCountItem(int32_t count) {
    _countItem = count;
    _countItemKill = 0;
}

void LevelController::OnChangeTimeLevelListener(BaseLogic::Interface::ITimerListener* listener, bool isAdd) {
    if (isAdd) AddTimerListener(listener);
    else RemoveTimerListener(listener);
}

void LevelController::OnChangeProgressListener(BaseLogic::Interface::IProgressListener* listener, bool isAdd) {
    if (isAdd) AddProgressListener(listener);
    else RemoveProgressListener(listener);
}

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
