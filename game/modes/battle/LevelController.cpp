/*
 * Runs a battle as two progress bars: one filled by the player's presses, the other by the
 * opponent's countdown. Init has to come first, since it fixes the opponent, the round sizes and
 * the board; StartLevel then builds the countdown and Update advances it. KillItem counts presses,
 * opens the next round and reports the win, while the end of the countdown runs the fail action.
 * The round count is shared: it sets the size of the player's steps and the parts of the
 * opponent's bar.
 */
#include "game/modes/battle/LevelController.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/modes/arcade/ArcadeSounds.h"
#include "game/util/MathfExt.h"
#include "game/util/UtilityQX.h"
#include "platform/sound/ISoundService.h"

namespace Common::GameLogic::BattleMode::LevelSystem {

using BaseLogic::Managers::MainSystem::GameManager;
using BaseLogic::Managers::MainSystem::StateGameEnum;
using BattleSystem::BattleBotData;
using BattleSystem::BattleConfig;

void LevelController::SetContentTransform(Engine::Transform* contentTransform) { _contentTransform = Engine::Handle<Engine::Transform>(contentTransform); }

// Each entry's index is the id entered in the draw, which makes the drawn id lead straight back to
// its entry. The at() call throws std::out_of_range for an id that is no index; -1, for example,
// becomes a huge size_t. The result refers into the caller's vector and is valid only as long as
// that vector is.
const BattleBotData& LevelController::GetRandomBattleBotData(const std::vector<BattleBotData>& battleBotData) {
    std::vector<UtilityQX::RandomInfo> infos;
    infos.reserve(battleBotData.size());
    for (size_t i = 0; i < battleBotData.size(); ++i) {
        const float weight = static_cast<float>(battleBotData[i].ChanceBot());
        infos.emplace_back(static_cast<int>(i), weight, weight);
    }
    return battleBotData.at(static_cast<size_t>(UtilityQX::GenerateIdReward(infos)));
}

// The number of battles won is the index into the ladder. With a ladder of three entries, 0, 1 and
// 2 wins take the difficulty written there, and 3 or more wins, or a negative count, go to the
// weighted draw. Among opponents of the same difficulty the first in the dataset is taken.
const BattleBotData& LevelController::ChooseBot(int32_t countCompleteLevel, const BattleConfig& battleConfig) {
    const auto& ladder = battleConfig.TypeDifficultyBots();
    const auto& dataset = battleConfig.BattleBotDataset();
    if (dataset.empty()) throw std::logic_error("Battle LevelController: the battle configuration has no opponent; give it at least one");
    if (countCompleteLevel >= 0 && static_cast<size_t>(countCompleteLevel) < ladder.size()) {
        for (const BattleBotData& bot : dataset)
            if (bot.TypeDifficultyBot() == ladder[static_cast<size_t>(countCompleteLevel)]) return bot;
        // BattleConfig::Validate refuses such a table; one built in code gets the weighted choice.
    }
    return GetRandomBattleBotData(dataset);
}

void LevelController::Init(int32_t countCompleteLevel, BattleConfig battleConfig, ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig fidgetInformationsConfig,
                           std::function<void()> onEndTimerAction, GetPopAction onGetPopAction) {
    OnEndFailAction = std::move(onEndTimerAction);
    _fidgetInformationsConfig = std::move(fidgetInformationsConfig);
    // Has to be a copy: ChooseBot returns a reference into battleConfig, which is a parameter and
    // ends with this call.
    _battleBotData = ChooseBot(countCompleteLevel, battleConfig);
    _timeBots = _battleBotData.TimeLevelBot();
    _countRound = battleConfig.CountRound();
    _countBallInRound.assign(static_cast<size_t>(_countRound), 0);
    for (int32_t& count : _countBallInRound) count = battleConfig.CountBallInRound();
    GetRewardLevel = _battleBotData.RewardWin();
    _currentRound = 0;
    // Drops the countdown of an earlier battle. Until StartLevel makes a new one, Update does
    // nothing and BotTimeLeft gives the whole race time.
    _timerBotBehaviour.reset();
    CreateFidget(std::move(onGetPopAction));
}

// Picks a board at random by shuffling the board indices and using the first. The size of round 0
// is set before the board's Init, because the board is told _countItem.
void LevelController::CreateFidget(GetPopAction onGetPopAction) {
    const auto& boards = _fidgetInformationsConfig.FidgetsData();
    if (boards.empty() || _countBallInRound.empty())
        throw std::logic_error("Battle LevelController::CreateFidget: give it a battle configuration and at least one board (Init) first");
    std::vector<int32_t> types;
    for (int32_t i = 0; i < static_cast<int32_t>(boards.size()); ++i) types.push_back(i);
    for (int i = 0; i < ShuffleTimes; ++i) UtilityQX::Shuffle(types);
    SpawnFidget(boards[static_cast<size_t>(types.front())].FidgetModelTemplate());
    SetCountItem(_countBallInRound[0]);
    if (ArcadeMode::ObjectSystem::FidgetArcadeModel* board = CurrentFidgetModel()) board->Init(_countItem, std::move(onGetPopAction));
}

// Puts the new board under the content transform, or under this component's own object when none
// is set. The old board goes first, which leaves the handle empty if no new one is made.
void LevelController::SpawnFidget(const Engine::Prefab& fidgetTemplate) {
    DestroyOldModel();
    Engine::Transform* content = _contentTransform.Get();
    Engine::GameObject* board = fidgetTemplate.Instantiate(content ? &content->Owner() : &Owner(), content ? content->Position() : Engine::Vector3(0.0f));
    if (!board) return;
    // Zeroing the local position and angles seats the board exactly on its parent, whatever pose
    // the template was instantiated with.
    board->GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
    board->GetTransform().SetLocalEulerAngles(Engine::Vector3(0.0f));
    auto* model = board->GetComponent<ArcadeMode::ObjectSystem::FidgetArcadeModel>();
    if (!model)
        throw std::logic_error("Battle board template '" + fidgetTemplate.Name() + "' has no FidgetArcadeModel at its root; build it with ArcadeBoardBuilder");
    _currentFidgetModel = Engine::Handle<ArcadeMode::ObjectSystem::FidgetArcadeModel>(model);
}

void LevelController::DestroyOldModel() {
    if (ArcadeMode::ObjectSystem::FidgetArcadeModel* board = _currentFidgetModel.Get()) GetWorld().Destroy(&board->Owner());
    _currentFidgetModel = {};
}

// Makes a fresh countdown from the full race time, replacing one already there. The callbacks hold
// a handle instead of a bare pointer and look the controller up on every call, doing nothing once
// it is gone.
void LevelController::StartLevel() {
    const Engine::Handle<LevelController> self(this);
    _timerBotBehaviour = std::make_unique<TimerSystem::TimerBehaviour>(
        _timeBots,
        [self](bool) {
            if (LevelController* levels = self.Get()) levels->OnBotEnd();
        },
        [self](float timeLeft) {
            if (LevelController* levels = self.Get()) levels->OnBotTick(timeLeft);
        },
        true);
    _timerBotBehaviour->IsStartTimer = true;
}

float LevelController::BotTimeLeft() const {
    if (!_timerBotBehaviour) return _timeBots;
    return std::max(0.0f, _timerBotBehaviour->GetTime());
}

// With a race time of 40 seconds and 10 left this is 1 - 10 / 40 = 0.75. A race time of zero gives
// 0, which also avoids the division.
float LevelController::BotProgress() const { return _timeBots > 0.0f ? std::clamp(1.0f - BotTimeLeft() / _timeBots, 0.0f, 1.0f) : 0.0f; }

// Every completed round is worth an equal share, and the current round adds its pressed fraction
// of one share. In the third of 4 rounds (_currentRound 2) with 5 of 10 targets pressed: 0.25 * 2
// + 0.25 * 0.5 = 0.625.
float LevelController::PlayerProgress() const {
    if (_countRound <= 0) return 0.0f;
    const float part = _countItem > 0 ? static_cast<float>(_countItemKill) / static_cast<float>(_countItem) : 0.0f;
    const float one = 1.0f / static_cast<float>(_countRound);
    return one * static_cast<float>(_currentRound) + one * part;
}

// Turns the time left into bar progress and a part number counted in rounds. At progress 0.75 with
// 4 rounds, FloorBy is given 3.
void LevelController::OnBotTick(float timeLeft) {
    const float progress = _timeBots > 0.0f ? 1.0f - std::max(0.0f, timeLeft) / _timeBots : 1.0f;
    const int32_t part = MathfExt::FloorBy(progress * static_cast<float>(_countRound), 1);
    _progressBotListeners.Notify([&](IProgressListener& listener) { listener.OnProgressChange(progress, part); });
}

void LevelController::OnBotEnd() {
    if (OnEndFailAction) OnEndFailAction();
    if (_timerBotBehaviour) _timerBotBehaviour->IsStartTimer = false;
}

void LevelController::Update() {
    // IsAwake is asked before Instance is used, so the order of these tests matters.
    if (!_timerBotBehaviour || !GameManager::IsAwake() || GameManager::Instance().CurrentStateGame() == StateGameEnum::Menu) return;
    _timerBotBehaviour->UpdateTimer();
}

// The win test relies on GenerateRound clearing the tally. With 2 rounds of 3 targets, the third
// hit raises _currentRound to 1 and the new round sets the tally back to 0, giving false; the
// sixth raises it to 2, no round follows, the tally stays at 3 and the result is true.
bool LevelController::KillItem(Engine::Transform&, bool isSuccess) {
    if (isSuccess) {
        ++_countItemKill;
        if (_countItemKill == _countItem) {
            ++_currentRound;
            if (_currentRound < _countRound) GenerateRound();
        }
        ShowProgressPlayer();
    } else {
        ResetProgress();
    }
    return _countItemKill >= _countItem && _currentRound == _countRound;
}

// Needs _currentRound to be below _countRound, as KillItem checks, because it indexes the round
// sizes. The counters change at once, while the board is refilled only after the delay.
void LevelController::GenerateRound() {
    SetCountItem(_countBallInRound[static_cast<size_t>(_currentRound)]);
    const int32_t count = _countItem;
    if (ArcadeMode::ObjectSystem::FidgetArcadeModel* board = CurrentFidgetModel()) {
        Engine::Transform& transform = board->GetTransform();
        // Ends a turn still under way before the next one starts. The target lies 360 degrees past
        // the present angle, which is the same orientation, hence the rotate mode that goes beyond
        // 360.
        _turnTween.Kill();
        // The opponent keeps running through the turn: nothing pauses in a battle.
        _turnTween = Engine::Tweens::DoLocalRotate(transform, transform.LocalEulerAngles() + Engine::Vector3(0.0f, 360.0f, 0.0f), TurnDurationSec,
                                                   Engine::RotateMode::FastBeyond360);
        Platform::ISoundService::Current().PlaySound(ArcadeMode::ArcadeSounds::Spin);
    }
    // The refill comes a third of the way through the turn (0.5 of 1.5 seconds). It uses the count
    // copied above, not the value _countItem may have by then, and looks the board up only when it
    // runs.
    AfterRealSeconds(ReInitDelaySec, [this, count] {
        if (ArcadeMode::ObjectSystem::FidgetArcadeModel* model = CurrentFidgetModel()) model->ReInit(count);
    });
}

// Leaves _currentRound alone: with 2 of 4 rounds done the bar falls back to 0.5, not to 0.
// Listeners get the lowered progress first and the damage effect last.
void LevelController::ResetProgress() {
    _countItemKill = 0;
    ShowProgressPlayer();
    if (ArcadeMode::ObjectSystem::FidgetArcadeModel* board = CurrentFidgetModel()) board->Restore();
    _progressPlayerListeners.Notify([](IProgressListener& listener) { listener.DamageEffect(); });
}

void LevelController::ShowProgressPlayer() {
    const float progress = PlayerProgress();
    const int32_t round = _currentRound;
    _progressPlayerListeners.Notify([&](IProgressListener& listener) { listener.OnProgressChange(progress, round); });
}

// Clears the tally together with the new target count, since KillItem compares the two for
// equality and an old tally would end the round at the wrong press.
void LevelController::SetCountItem(int32_t count) {
    _countItem = count;
    _countItemKill = 0;
}

void LevelController::OnChangeProgressPlayerListener(IProgressListener* listener, bool isAdd) {
    if (isAdd) _progressPlayerListeners.Add(listener);
    else _progressPlayerListeners.Remove(listener);
}

void LevelController::OnChangeProgressBotListener(IProgressListener* listener, bool isAdd) {
    if (isAdd) _progressBotListeners.Add(listener);
    else _progressBotListeners.Remove(listener);
}

}  // namespace Common::GameLogic::BattleMode::LevelSystem
