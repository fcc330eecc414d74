/*
 * Runs a timed loading display as a coroutine. Init stores the settings, stops an earlier run,
 * makes the screen active and opaque, and starts Loading. Loading then adds up frame time, turns
 * it into a progress value and passes it to ChangeVisualLoad, which switches the bubbles. The
 * start callback runs before the first wait and the end callback once the set time is reached,
 * after which the screen hides.
 */
#include "game/ui/screens/home/ScreenFakeLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/ScreenBinder.h"

namespace Common::BaseLogic::UISystem::MainScreen {

void ScreenFakeLoading::BindTemplate(ScreenBinder& binder) {
    GUIScreen::BindTemplate(binder);
    binder.Value("_fakeTimeValue", _fakeTimeValue);
    binder.Value("_startSliderValue", _startSliderValue);
    // Cleared first so that binding again does not list the bubbles twice.
    _bubbleItems.clear();
    Engine::Handle<Engine::GameObject> row;
    if (!binder.Bind("_bubbleItems", row)) return;
    // Children without an image are left out, so a bubble's index counts images and not child
    // nodes.
    for (size_t i = 0; i < row->ChildCount(); ++i)
        if (auto* image = row->Child(i)->GetComponent<Engine::Image>()) _bubbleItems.emplace_back(image);
}

void ScreenFakeLoading::SetParameterFakeLoading(float fakeTimeValue, float startSliderValue, std::function<void()> startFakeAction,
                                                std::function<void()> endFakeAction) {
    // Loading reads these members as it runs, so a call in the middle of a run changes its length
    // and its end callback.
    _fakeTimeValue = fakeTimeValue;
    _startSliderValue = startSliderValue;
    _startFakeAction = std::move(startFakeAction);
    _fakeEndAction = std::move(endFakeAction);
}

void ScreenFakeLoading::Init(float fakeTimeValue, float startSliderValue, std::function<void()> startFakeAction,
                             std::function<void()> endFakeAction, std::function<bool()> isCanContinueLoad, float timeStop) {
    SetParameterFakeLoading(fakeTimeValue, startSliderValue, std::move(startFakeAction), std::move(endFakeAction));
    _isCanContinueLoad = std::move(isCanContinueLoad);
    _timeStop = timeStop;
    // Two routines at once would both drive the bubbles and both hide the screen.
    StopRoutine(_loadingRoutine);
    // A screen is created hidden and shown right after Init; its routine needs an active object.
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    // A loading screen hidden earlier faded its group out; it covers the scene again at once.
    if (Engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1.0f);
    _loadingRoutine = StartRoutine(Loading());
}

void ScreenFakeLoading::ChangeVisualLoad(float value) {
    _shownValue = value;
    // The extra slot lights the last bubble before the end: 4 bubbles give 5 slots and thresholds
    // of 0.2, 0.4, 0.6 and 0.8.
    const float slots = static_cast<float>(_bubbleItems.size() + 1);
    for (size_t i = 0; i < _bubbleItems.size(); ++i)
        if (Engine::Image* bubble = _bubbleItems[i].Get())
            bubble->Owner().SetActive(value >= static_cast<float>(i + 1) / slots);
}

Engine::Task<void> ScreenFakeLoading::Loading() {
    _isLoading = true;
    float elapsedSec = 0.0f;
    ChangeVisualLoad(_startSliderValue);
    if (_startFakeAction) _startFakeAction();
    bool waitForReady = static_cast<bool>(_isCanContinueLoad);
    Engine::Time& time = Engine::Runtime::Current().GetTime();
    while (true) {
        // Tested before the hold below, so a stop time equal to or beyond the full time never
        // holds the progress.
        if (elapsedSec >= _fakeTimeValue) {
            // Cleared before the callback, which therefore already sees IsLoading as false.
            _isLoading = false;
            if (_fakeEndAction) _fakeEndAction();
            co_await Engine::RealSeconds(HideDelaySec);
            if (GUIController::IsAwake()) GUIController::Instance().HideScreen(*this);
            else Hide();
            co_return;
        }
        // While held, the readiness check is asked once a frame and elapsedSec does not grow, so
        // the wait adds nothing to the progress. After the first true it is not asked again in
        // this run.
        if (waitForReady && elapsedSec > _timeStop) {
            if (_isCanContinueLoad()) waitForReady = false;
            co_await Engine::EndOfFrame();
            continue;
        }
        co_await Engine::EndOfFrame();
        elapsedSec += time.DeltaTime();
        // A game paused by the previous scene must not freeze the new one's loading.
        if (time.TimeScale() == 0.0f) time.SetTimeScale(1.0f);
        // A set time of 0 or less would make the division meaningless, so progress counts as full.
        const float progress = _fakeTimeValue > 0.0f ? elapsedSec / _fakeTimeValue : 1.0f;
        // Progress covers just the stretch left after the start value: starting at 0.2, half the
        // time shows 0.2 + 0.8 * 0.5 = 0.6.
        ChangeVisualLoad(_startSliderValue + (1.0f - _startSliderValue) * progress);
    }
}

}  // namespace Common::BaseLogic::UISystem::MainScreen
