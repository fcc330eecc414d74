/*
 * Adds points per press and drives the Free-mode multiplier from a per-frame routine.
 * AddLevelScore refills the hold time and raises _firstPop; BonusRoutine polls that flag, then
 * counts the timers down and moves _indexBonus and _multi. The two meet only in these fields, so a
 * press takes whatever multiplier the routine last left. Init has to succeed before a press or a
 * routine start.
 */
#include "game/modes/shared/ScoreController.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"

namespace Common::GameLogic::ScoreSystem {

// An empty step table means Init has not succeeded. The unchecked reads of _scoreBonusData[0] rely
// on this test.
void ScoreController::RequireInit(const char* operation) const {
    if (_scoreBonusData.empty())
        throw std::logic_error(std::string("ScoreController::") + operation +
                               " before Init: call Init with a score configuration holding at least one multiplier step");
}

void ScoreController::Init(const ScoreBonusConfig& scoreBonusConfig) {
    if (scoreBonusConfig.GetScoreData().ScoreBonusDatas().empty())
        throw std::logic_error("ScoreController::Init: the score configuration has no multiplier step; load it with ScoreBonusConfig::Load");
    _scoreData = scoreBonusConfig.GetScoreData();
    _scoreBonusData = _scoreData.ScoreBonusDatas();
    InitBonus();
}

void ScoreController::InitBonus() {
    RequireInit("InitBonus");
    StopBonus();
    _indexBonus = 0;
    // With steps of 1 s x1, 3 s x2 and 2 s x3, the first climb takes 3 s, since step 1's time is
    // used. x3 follows after 3 s more, then x4 after 2 s.
    _timerNextStep = _scoreBonusData.size() >= 2 ? _scoreBonusData[1].Time() : _scoreBonusData[0].Time();
    _multi = _scoreBonusData[0].Multi();
    _timerRoutine = StartRoutine(BonusRoutine());
}

void ScoreController::StartBonus() {
    RequireInit("StartBonus");
    StopBonus();
    _timerRoutine = StartRoutine(BonusRoutine());
}

void ScoreController::StopBonus() {
    if (!_timerRoutine.IsNull()) StopRoutine(_timerRoutine);
}

bool ScoreController::IsBonusRunning() const { return Engine::Runtime::Current().Routines().IsRunning(_timerRoutine); }

Engine::Task<void> ScoreController::BonusRoutine() {
    _firstPop = false;
    co_await Engine::NextFrame();
    co_await Engine::Until([this] { return _firstPop; });
    const Engine::Time& time = Engine::Runtime::Current().GetTime();
    for (;;) {
        const float deltaSec = time.DeltaTime();
        _timerNextStep -= deltaSec;
        _timerReset -= deltaSec;
        co_await Engine::NextFrame();
        // Tested before the step time, so when both run out in one frame the combo falls instead
        // of climbing.
        if (_timerReset <= 0) {
            // Replaces this routine with a fresh one; nothing may run here afterwards.
            InitBonus();
            co_return;
        }
        if (_timerNextStep <= 0) {
            if (_indexBonus < static_cast<int32_t>(_scoreBonusData.size()) - 1) {
                ++_indexBonus;
                _multi = _scoreBonusData[static_cast<size_t>(_indexBonus)].Multi();
            } else {
                ++_multi;
            }
            // Assigned rather than added: time overshot by a long frame is dropped, and one frame
            // climbs at most one step.
            _timerNextStep = _scoreBonusData[static_cast<size_t>(_indexBonus)].Time();
        }
    }
}

void ScoreController::AddLevelScore(bool isFreeMode, Engine::Vector3 position) {
    RequireInit("AddLevelScore");
    const int64_t oldScore = _countLevelScore;
    if (isFreeMode) {
        const int64_t points = _scoreData.AddScorePop() * _multi;
        _countLevelScore += points;
        _timerReset = _scoreData.TimerReset();
        if (OnScoreAction) OnScoreAction(points, position);
        if (OnBonusAction) OnBonusAction(_multi);
    } else {
        const int64_t points = _scoreData.AddScorePop();
        _countLevelScore += points;
        if (OnScoreAction) OnScoreAction(points, position);
    }
    if (_countLevelScore != oldScore) {
        // Captured once, so each listener hears the same pair even if one of them sets the score.
        const int64_t newScore = _countLevelScore;
        _scoreListeners.Notify([&](IScoreListener& listener) { listener.OnScoreChange(newScore, oldScore); });
    }
    _firstPop = true;
}

}  // namespace Common::GameLogic::ScoreSystem
