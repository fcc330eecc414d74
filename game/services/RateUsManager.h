#pragma once
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/core/Singleton.h"

namespace Common::BaseLogic::Managers {

// Asks the platform's review service for its prompt at most once per interval of game time:
// 60 s after start while no prompt was ever shown, 240 s otherwise and after every prompt. The
// game decides where to ask (the end of a loading screen, the end of a Classic level) and asks
// only while CheckShowTime() holds and the prompt has not come in this run.
class RateUsManager : public Utilities::Singleton<RateUsManager> {
public:
    static constexpr double NeverShownTime = -1.0e30;

    // `isFirst`: the save does not yet record a prompt. Called by the data manager after a load.
    void Init(bool isFirst);
    bool CheckShowTime() const;
    void ShowRateUs();
    double LastShowingTime() const { return _lastShowingTime; }
    void SetLastShowingTime(double) { _lastShowingTime = Now(); }
    double CurrentInterval() const { return _currentTimeBetweenRateUs; }
    bool IsDisplayInSession = false;

    void Awake() override;

private:
    static double Now();
    Engine::Task<void> ReviewRoutine();

    double _lastShowingTime = NeverShownTime;
    double _timeFirstShow = 60.0;
    double _timeBetweenRateUs = 240.0;
    double _currentTimeBetweenRateUs = 240.0;
    bool _hasReviewManager = false;
};

}  // namespace Common::BaseLogic::Managers
