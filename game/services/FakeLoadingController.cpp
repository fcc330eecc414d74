/*
 * Runs a mode scene's loading screen for a set time and decides at its end which ad or prompt
 * follows. StartMenu starts RunStartMenu as a routine, which picks the duration, puts the ad step
 * in front of the end callback and passes both to StartFakeLoading; that one creates, sets up and
 * shows the screen. The ad decision rests on two pieces of state: a stored key that outlasts the
 * run, and the ads controller's IsStartShow flag.
 */
#include "game/services/FakeLoadingController.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Settings.h"
#include "game/ads/AdmobController.h"
#include "game/services/RateUsManager.h"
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
    // start-up interstitial time to load.
    const Ads::AdmobController* ads = Ads::AdmobController::Instance();
    // The stored key marks a later launch and a clear IsStartShow means this run has made no ad
    // decision yet. ShowLoadingAd sets the flag, so the next loading gets its plain duration
    // again. With a fakeTimeValue of 2 the start-up loading takes 2 * 3.5 = 7.
    const bool startUpDue = isNeedAds && ads && Engine::Runtime::Current().GetSettings().HasKey(IsFirstMenuKey) && !ads->IsStartShow;
    const float durationSec = startUpDue ? fakeTimeValue * StartUpDurationFactor : fakeTimeValue;
    // The screen calls the end action much later, when this component may be gone. The handle then
    // skips the ad step, while the caller's own callback still runs.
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
    // Checked again because the scene may have been left while the screen was being created.
    if (!screen || !GUIController::IsAwake()) co_return nullptr;
    // The values and callbacks go in before the screen is shown, so it does not appear with those
    // of an earlier loading.
    screen->Init(fakeTimeValue, startSliderValue, std::move(startFakeAction), std::move(endFakeAction), std::move(isCanContinueLoad), timeStop);
    GUIController::Instance().ShowScreen(*screen, false);
    co_return screen;
}

void FakeLoadingController::ShowAds() { ShowLoadingAd(); }

void FakeLoadingController::ShowLoadingAd() {
    Ads::AdmobController* ads = Ads::AdmobController::Instance();
    // Leaves before the key is stored, so a run without an ads controller does not use up the
    // first launch.
    if (!ads) {
        Engine::Log::Error("AdmobController not awake");
        return;
    }
    Engine::Settings& settings = Engine::Runtime::Current().GetSettings();
    if (!settings.HasKey(IsFirstMenuKey)) {
        // The first launch ever shows no ad.
        settings.SetInt(IsFirstMenuKey, 1);
        // Written out at once, so that a run killed soon afterwards still counts as the first
        // launch.
        settings.Flush();
        // Set on the first launch too; otherwise the second loading of that same run would ask for
        // the start-up interstitial.
        ads->IsStartShow = true;
        return;
    }
    if (!ads->IsStartShow) {
        // Set before the request, whatever becomes of it: the start-up interstitial is asked for
        // once per run.
        ads->IsStartShow = true;
        ads->ShowInterstitial(Ads::InterstitialType::InterstitialStart);
        return;
    }
    // The prompt takes the place of the interstitial, so one call does not ask for both.
    if (IsRateUsDue()) {
        RateUsManager::Instance().ShowRateUs();
        return;
    }
    ads->ShowInterstitial(Ads::InterstitialType::Interstitial);
}

bool FakeLoadingController::CheckShowRateUs() { return IsRateUsDue(); }

bool FakeLoadingController::IsRateUsDue() {
    // Without an awake manager nothing is due, and ShowLoadingAd goes on to the interstitial.
    if (!RateUsManager::IsAwake()) return false;
    RateUsManager& rateUs = RateUsManager::Instance();
    return rateUs.CheckShowTime() && !rateUs.IsDisplayInSession;
}

}  // namespace Common::BaseLogic::Managers
