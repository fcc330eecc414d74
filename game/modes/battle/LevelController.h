#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/IProgressListener.h"
#include "game/core/ListenerList.h"
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/shared/TimerBehaviour.h"
#include "game/services/BattleBotData.h"
#include "game/services/BattleConfig.h"

namespace Engine {
class Transform;
}

namespace Common::GameLogic::BattleMode::LevelSystem {

// One battle: the player races a computer opponent through rounds of targets on an arcade board.
// The opponent presses nothing: it is a countdown of its drawn race time, whose bar fills evenly.
// The opponent (by the difficulty ladder over the first battles won, then by weight), its race
// time, every round's target count, the reward and the board are all drawn at Init, before play.
// A decoy press wipes the current round's progress and brings its pressed bubbles back; completed
// rounds stay. The opponent's clock runs in the states Game and Pause (the exit prompt does not
// stop it); only Menu stops it, which is how the flow ends a battle once.
class LevelController : public Engine::Component {
public:
    using GetPopAction = ArcadeMode::ObjectSystem::FidgetArcadeModel::GetPopAction;
    using IProgressListener = BaseLogic::Interface::IProgressListener;

    static constexpr float TurnDurationSec = 1.5f;
    static constexpr double ReInitDelaySec = 0.5;  // into the turn, real time
    static constexpr int ShuffleTimes = 5;

    // Run when the opponent's countdown ends (the player has lost).
    std::function<void()> OnEndFailAction;

    void SetContentTransform(Engine::Transform* contentTransform);

    void Init(int32_t countCompleteLevel, BattleSystem::BattleConfig battleConfig, ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig fidgetInformationsConfig,
              std::function<void()> onEndTimerAction, GetPopAction onGetPopAction);
    // A weighted random opponent (weights: each entry's ChanceBot); the dataset needs a positive sum.
    static const BattleSystem::BattleBotData& GetRandomBattleBotData(const std::vector<BattleSystem::BattleBotData>& battleBotData);
    // The opponent for a player with `countCompleteLevel` battles won.
    static const BattleSystem::BattleBotData& ChooseBot(int32_t countCompleteLevel, const BattleSystem::BattleConfig& battleConfig);

    void CreateFidget(GetPopAction onGetPopAction);
    void SpawnFidget(const Engine::Prefab& fidgetTemplate);
    // Starts the opponent's countdown.
    void StartLevel();
    // One press; true when the player has finished the last round.
    bool KillItem(Engine::Transform& clickPosition, bool isSuccess);
    void GenerateRound();
    void ResetProgress();
    void ShowProgressPlayer();
    void SetCountItem(int32_t count);
    void DestroyOldModel();

    void OnChangeProgressPlayerListener(IProgressListener* listener, bool isAdd);
    void OnChangeProgressBotListener(IProgressListener* listener, bool isAdd);

    int32_t GetRewardLevel = 0;

    // For the flow, the console and checks.
    ArcadeMode::ObjectSystem::FidgetArcadeModel* CurrentFidgetModel() const { return _currentFidgetModel.Get(); }
    const BattleSystem::BattleBotData& BattleBot() const { return _battleBotData; }
    float TimeBots() const { return _timeBots; }
    // The opponent's time left; its whole race time before StartLevel.
    float BotTimeLeft() const;
    bool IsBotRunning() const { return _timerBotBehaviour && !_timerBotBehaviour->IsTimerEnd(); }
    int32_t CountRound() const { return _countRound; }
    int32_t CurrentRound() const { return _currentRound; }
    int32_t CountItem() const { return _countItem; }
    int32_t CountItemKill() const { return _countItemKill; }
    const std::vector<int32_t>& CountBallInRound() const { return _countBallInRound; }
    float PlayerProgress() const;
    float BotProgress() const;

protected:
    void Update() override;

private:
    void OnBotTick(float timeLeft);
    void OnBotEnd();

    Engine::Handle<Engine::Transform> _contentTransform;
    int32_t _countItem = 0;
    int32_t _countItemKill = 0;
    BattleSystem::BattleBotData _battleBotData;
    std::vector<int32_t> _countBallInRound;
    int32_t _countRound = 0;
    int32_t _currentRound = 0;
    std::unique_ptr<TimerSystem::TimerBehaviour> _timerBotBehaviour;
    float _timeBots = 0.0f;  // seconds
    ArcadeMode::ObjectSystem::FidgetArcadeInfoConfig _fidgetInformationsConfig;
    Engine::Handle<ArcadeMode::ObjectSystem::FidgetArcadeModel> _currentFidgetModel;
    Utilities::ListenerList<IProgressListener> _progressPlayerListeners;
    Utilities::ListenerList<IProgressListener> _progressBotListeners;
    Engine::TweenHandle _turnTween;
};

}  // namespace Common::GameLogic::BattleMode::LevelSystem
