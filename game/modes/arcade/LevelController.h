#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/IProgressListener.h"
#include "game/core/ITimerListener.h"
#include "game/core/ListenerList.h"
#include "game/modes/arcade/FidgetArcadeInfoConfig.h"
#include "game/modes/arcade/FidgetArcadeModel.h"
#include "game/modes/arcade/LevelsArcadeConfig.h"
#include "game/modes/shared/TimerBehaviour.h"

namespace Engine {
class Transform;
}

namespace Common::GameLogic::ArcadeMode::LevelSystem {

class ArcadeBackground;

// The arcade level: a run of rounds on one board under one countdown. Builds the level from the
// table row of its index and a board type other than the last won one, owns the board and the
// countdown, counts presses, spins the board between rounds (the countdown stands still for the
// turn) and tells its listeners the time left and the progress.
//
// The countdown advances once per frame while the game state is Game. A decoy press takes
// _timeRemoveForError off it whenever it comes, also during the spin; a countdown taken below
// zero that way ends on the next frame in Game even while the spin would still hold it, so no
// round is played on time that has run out.
class LevelController : public Engine::Component {
public:
    static constexpr float DefaultTimeRemoveForErrorSec = 5.0f;
    static constexpr float DefaultTimeAddForAdsSec = 20.0f;
    static constexpr float SpinDurationSec = 1.5f;
    static constexpr double ReInitDelaySec = 0.5;  // into the spin, real time
    static constexpr int ShuffleTimes = 5;
    // The countdown ticks audibly through its last seconds.
    static constexpr int LastTicksSec = 5;

    using GetPopAction = ObjectSystem::FidgetArcadeModel::GetPopAction;

    // Called once when a countdown ends.
    std::function<void()> OnEndTimerAction;

    // Scene values.
    void SetContentTransform(Engine::Transform* contentTransform);
    void SetBackground(ArcadeBackground* background);
    void SetTimeRemoveForError(float seconds) { _timeRemoveForError = seconds; }
    void SetTimeAddForAds(float seconds) { _timeAddForAds = seconds; }

    void Init(int32_t lastLevel, int32_t lastTypeFidgetArcade, LevelsArcadeConfig levelsConfig, ObjectSystem::FidgetArcadeInfoConfig fidgetInformationsConfig,
              std::function<void()> onEndTimerAction, GetPopAction onGetPopAction);
    void CreateFidget(int32_t indexLevel, int32_t idLastType, GetPopAction onGetPopAction);
    void SpawnFidget(int32_t fidgetType, const Engine::Prefab& fidgetTemplate);
    // Creates and starts the level's countdown of TimeLevel seconds.
    void StartLevel();
    // A fresh countdown of TimeAddForAds seconds in place of the old one, started at once.
    void RestartTimer();
    // Takes one press; true when it completed the last round.
    bool KillItem(Engine::Transform& clickPosition, bool isSuccess);
    void GenerateRound();
    void ShowProgress();
    void SetCountItem(int32_t count);
    void DestroyOldModel();

    void AddTimerListener(BaseLogic::Interface::ITimerListener* listener) { _timerListeners.Add(listener); }
    void RemoveTimerListener(BaseLogic::Interface::ITimerListener* listener) { _timerListeners.Remove(listener); }
    void OnChangeTimeLevelListener(BaseLogic::Interface::ITimerListener* listener, bool isAdd);
    void AddProgressListener(BaseLogic::Interface::IProgressListener* listener) { _progressListeners.Add(listener); }
    void RemoveProgressListener(BaseLogic::Interface::IProgressListener* listener) { _progressListeners.Remove(listener); }
    void OnChangeProgressListener(BaseLogic::Interface::IProgressListener* listener, bool isAdd);

    void Update() override;

    int32_t TimeLevel() const { return _timeLevel; }
    void SetTimeLevel(int32_t seconds) { _timeLevel = seconds; }
    int32_t CurrentFidgetType() const { return _currentFidgetType; }
    void SetCurrentFidgetType(int32_t type) { _currentFidgetType = type; }
    int32_t CountRound() const { return _countRound; }
    int32_t CurrentRound() const { return _currentRound; }
    int32_t CountItem() const { return _countItem; }
    int32_t CountItemKill() const { return _countItemKill; }
    float TimeAddForAds() const { return _timeAddForAds; }
    float TimeRemoveForError() const { return _timeRemoveForError; }
    ObjectSystem::FidgetArcadeModel* CurrentFidgetModel() const { return _currentFidgetModel.Get(); }
    // The countdown's time left; the level's time before it starts.
    float TimeLeft() const;
    bool HasTimer() const { return _timerPlayerBehaviour != nullptr; }
    bool IsTimerEnd() const { return _timerPlayerBehaviour && _timerPlayerBehaviour->IsTimerEnd(); }
    bool IsSpinning() const { return _isSpinning; }
    const LevelsArcadeData* CurrentLevelData() const { return _hasLevelData ? &_currentLevelData : nullptr; }
    const LevelsArcadeConfig& LevelsConfig() const { return _levelsConfig; }
    const ObjectSystem::FidgetArcadeInfoConfig& FidgetInformationsConfig() const { return _fidgetInformationsConfig; }

private:
    void MakeTimer(float seconds);
    void OnTimerTick(float remaining);
    void OnTimerEnd();
    void OnSpinEnd();

    Engine::Handle<Engine::Transform> _contentTransform;
    Engine::Handle<ArcadeBackground> _mainBackCanvasImage;
    float _timeRemoveForError = DefaultTimeRemoveForErrorSec;
    float _timeAddForAds = DefaultTimeAddForAdsSec;
    Utilities::ListenerList<BaseLogic::Interface::ITimerListener> _timerListeners;
    LevelsArcadeConfig _levelsConfig;
    ObjectSystem::FidgetArcadeInfoConfig _fidgetInformationsConfig;
    LevelsArcadeData _currentLevelData;
    bool _hasLevelData = false;
    Engine::Handle<ObjectSystem::FidgetArcadeModel> _currentFidgetModel;
    std::unique_ptr<TimerSystem::TimerBehaviour> _timerPlayerBehaviour;
    std::unique_ptr<TimerSystem::TimerBehaviour> _retiredTimer;
    float _lastTickRemaining = 0.0f;
    int32_t _timeLevel = 0;
    int32_t _currentFidgetType = -1;
    int32_t _countItem = 0;
    int32_t _countItemKill = 0;
    int32_t _countRound = 0;
    int32_t _currentRound = 0;
    Utilities::ListenerList<BaseLogic::Interface::IProgressListener> _progressListeners;
    bool _isSpinning = false;
    Engine::TweenHandle _spinTween;
};

}  // namespace Common::GameLogic::ArcadeMode::LevelSystem
