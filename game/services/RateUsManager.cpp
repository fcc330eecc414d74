/*
 * Times the store review prompt and runs its two steps, a request that yields a token and a launch
 * that uses it. Init picks the interval and starts the clock; ShowRateUs tests the clock, restarts
 * it and starts ReviewRoutine. The routine raises the session flag before the service answers, so
 * a failed request still counts as this run's prompt.
 */
#include "game/services/RateUsManager.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/util/DebugLogger.h"
#include "platform/review/IReviewService.h"

namespace Common::BaseLogic::Managers {

namespace {
constexpr Engine::Color Magenta{1.0f, 0.0f, 1.0f, 1.0f};
}

// Keeps the clock and the session flag alive across scene loads.
void RateUsManager::Awake() { GetWorld().MarkPersistent(&Owner()); }

double RateUsManager::Now() { return Engine::Runtime::Current().GetTime().TimeSinceStart(); }

void RateUsManager::Init(bool isFirst) {
    _hasReviewManager = Platform::IReviewService::Current() != nullptr;
    _currentTimeBetweenRateUs = isFirst ? _timeFirstShow : _timeBetweenRateUs;
    _lastShowingTime = Now();
    IsDisplayInSession = false;
}

bool RateUsManager::CheckShowTime() const {
    // If Init(true) ran at 10 s, the prompt is due after 70 s; a check at 45.2 s logs 25 seconds,
    // the remaining 24.8 rounded up. The comparison is strict, so at exactly 70 s it still waits.
    const double due = _lastShowingTime + _currentTimeBetweenRateUs;
    if (Now() > due) return true;
    Engine::Log::Info("WAITING RATE US FOR: " + std::to_string(static_cast<int>(std::ceil(due - Now()))) + " seconds");
    return false;
}

void RateUsManager::ShowRateUs() {
    if (!CheckShowTime()) return;
    // Restarted before the service is looked up, so without a service the next attempt also waits
    // a whole interval.
    _lastShowingTime = Now();
    _hasReviewManager = Platform::IReviewService::Current() != nullptr;
    if (!_hasReviewManager) return;
    StartRoutine(ReviewRoutine());
}

Engine::Task<void> RateUsManager::ReviewRoutine() {
    DebugLogger::Log("Show RATE US", Magenta);
    // Ends the shorter first interval: after a prompt at 70 s the next one is due after 310 s.
    _currentTimeBetweenRateUs = _timeBetweenRateUs;
    DataSystem::DataManager::Instance().SetRateUs();
    IsDisplayInSession = true;
    Platform::IReviewService* review = Platform::IReviewService::Current();
    if (!review) co_return;
    // The answers land in shared state, so a run that ends meanwhile leaves nothing dangling.
    struct Answer {
        bool done = false;
        std::string error;
        int32_t token = 0;
    };
    auto request = std::make_shared<Answer>();
    review->RequestReviewFlow([request](const std::string& error, int32_t token) {
        request->done = true;
        request->error = error;
        request->token = token;
    });
    // The predicate holds a plain pointer (the frame keeps `request`): a shared pointer captured in
    // a co_await's temporary is destroyed twice by this compiler's coroutines.
    const Answer* requested = request.get();
    co_await Engine::Until([requested] { return requested->done; });
    if (!request->error.empty()) {
        Engine::Log::Error(request->error);
        co_return;
    }
    auto launch = std::make_shared<Answer>();
    // Fetched again because frames have passed during the wait and the earlier pointer may no
    // longer be current.
    review = Platform::IReviewService::Current();
    if (!review) co_return;
    review->LaunchReviewFlow(request->token, [launch](const std::string& error) {
        launch->done = true;
        launch->error = error;
    });
    const Answer* launched = launch.get();
    co_await Engine::Until([launched] { return launched->done; });
    if (!launch->error.empty()) Engine::Log::Error(launch->error);
}

}  // namespace Common::BaseLogic::Managers
