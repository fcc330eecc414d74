#include "game/services/FakeLoadingController.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/screens/home/ScreenFakeLoading.h"

namespace Common::BaseLogic::Managers {

using UISystem::GUIController;
using UISystem::MainScreen::ScreenFakeLoading;

Engine::Task<void> FakeLoadingController::Init() {
    if (!GUIController::IsAwake()) {
        Engine::Log::Error("FakeLoadingController: the scene has no GUIController; the loading screen cannot be made");
        co_return;
    }
    co_await GUIController::Instance().CreateScreen<ScreenFakeLoading>(ScreenAddress);
}

void FakeLoadingController::StartMenu(float fakeTimeValue, float startSliderValue, std::function<void()> onStartLoadingAction,
                                      std::function<void()> onEndLoadingAction, std::function<bool()> isCanContinueLoad, float timeStop,
                                      bool isNeedAds) {
    StartRoutine(RunStartMenu(fakeTimeValue, startSliderValue, std::move(onStartLoadingAction), std::move(onEndLoadingAction),
                              std::move(isCanContinueLoad), timeStop, isNeedAds));
}

Engine::Task<void> FakeLoadingController::RunStartMenu(float fakeTimeValue, float startSliderValue, std::function<void()> onStartLoadingAction,
                                                       std::function<void()> onEndLoadingAction, std::function<bool()> isCanContinueLoad,
                                                       float timeStop, bool isNeedAds) {
    // A later launch's first loading lasts StartUpDurationFactor times longer, to give the
    // start-up interstitial time to load; that needs the ads controller, which this build lacks.
    const float durationSec = fakeTimeValue;
    const Engine::Handle<FakeLoadingController> self(this);
    auto endAction = [self, isNeedAds, onEnd = std::move(onEndLoadingAction)] {
        if (isNeedAds && self) self->ShowAds();
        if (onEnd) onEnd();
    };
    co_await StartFakeLoading(durationSec, startSliderValue, std::move(onStartLoadingAction), std::move(endAction), std::move(isCanContinueLoad),
                              timeStop);
}

Engine::Task<ScreenFakeLoading*> FakeLoadingController::StartFakeLoading(float fakeTimeValue, float startSliderValue,
                                                                         std::function<void()> startFakeAction,
                                                                         std::function<void()> endFakeAction,
                                                                         std::function<bool()> isCanContinueLoad, float timeStop) {
    if (!GUIController::IsAwake()) {
        Engine::Log::Error("FakeLoadingController: the scene has no GUIController; the loading screen cannot be shown");
        co_return nullptr;
    }
    ScreenFakeLoading* screen = co_await GUIController::Instance().CreateScreen<ScreenFakeLoading>(ScreenAddress);
    if (!screen || !GUIController::IsAwake()) co_return nullptr;
    screen->Init(fakeTimeValue, startSliderValue, std::move(startFakeAction), std::move(endFakeAction), std::move(isCanContinueLoad), timeStop);
    GUIController::Instance().ShowScreen(*screen, false);
    co_return screen;
}

void FakeLoadingController::ShowAds() {
    // The ads controller is not built yet: a normal run, not a fault, so the line is for the
    // verbose log only.
    if (!IsAdsControllerAwake()) {
        Engine::Log::Info("AdmobController not awake");
        return;
    }
    // With an ads controller: the first launch ever stores IS_FIRST_MENU and shows nothing, the
    // first loading of a later launch asks for the start-up interstitial, every later one for the
    // rate-us prompt when due, else an interstitial.
}

bool FakeLoadingController::CheckShowRateUs() {
    // No rate-us manager in this build: the prompt is never due.
    return false;
}

}  // namespace Common::BaseLogic::Managers
