#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/core/IScoreListener.h"
#include "game/core/ListenerList.h"
#include "game/modes/shared/ScoreBonusConfig.h"

namespace Common::GameLogic::ScoreSystem {

// The score of the level in play: AddScorePop points per press, and in Free mode a combo
// multiplier. The multiplier routine belongs to this component (it stops with it): it waits for
// a scored press, then counts the step time and the hold time down every frame; the multiplier
// climbs through the configured steps (past the last one by one every last-step time) and falls
// back to step 0 when the hold time runs out. Only Free-mode presses refill the hold time.
class ScoreController : public Engine::Component {
public:
    using IScoreListener = Common::BaseLogic::Interface::IScoreListener;

    // Told the multiplier after each Free-mode press.
    std::function<void(int32_t)> OnBonusAction;
    // Told the points of each press and where it happened.
    std::function<void(int64_t, Engine::Vector3)> OnScoreAction;

    // Takes the configuration (at least one multiplier step) and restarts the combo.
    void Init(const ScoreBonusConfig& scoreBonusConfig);
    // Combo back to step 0; the multiplier routine starts over, waiting for the next press.
    void InitBonus();
    void StartBonus();
    void StopBonus();
    void AddLevelScore(bool isFreeMode, Engine::Vector3 position);
    void SetLevelScore(int64_t countScore) { _countLevelScore = countScore; }

    int64_t CountLevelScore() const { return _countLevelScore; }
    int32_t Multi() const { return _multi; }
    int32_t IndexBonus() const { return _indexBonus; }
    bool IsBonusRunning() const;

    void AddScoreListener(IScoreListener* listener) { _scoreListeners.Add(listener); }
    void RemoveScoreListener(IScoreListener* listener) { _scoreListeners.Remove(listener); }
    void ChangeScoreListener(IScoreListener* listener, bool isAdd) {
        if (isAdd) AddScoreListener(listener);
        else RemoveScoreListener(listener);
    }

private:
    Engine::Task<void> BonusRoutine();
    void RequireInit(const char* operation) const;

    Utilities::ListenerList<IScoreListener> _scoreListeners;
    ScoreData _scoreData;
    std::vector<ScoreBonusData> _scoreBonusData;
    int64_t _countLevelScore = 0;
    float _timerReset = 0;
    float _timerNextStep = 0;
    int32_t _indexBonus = 0;
    int32_t _multi = 1;
    bool _firstPop = false;
    Engine::RoutineHandle _timerRoutine;
};

}  // namespace Common::GameLogic::ScoreSystem
