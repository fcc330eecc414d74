#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace Common::BaseLogic::UISystem::MainScreen {
class ScreenFakeLoading;
}

namespace Common::BaseLogic::Managers {

// The timed loading of a mode scene and the ad decision at its end. A component of each mode
// scene; it drives the scene's "ScreenFakeLoading" through the scene's screen controller. The
// start-up state is the stored setting "IS_FIRST_MENU" (the game was started before) and the ads
// controller's run flag IsStartShow; without an ads controller no ad is asked for (one log line) and
// the loading ends normally.
class FakeLoadingController : public Engine::Component {
public:
    static constexpr const char* ScreenAddress = "ScreenFakeLoading";
    static constexpr const char* IsFirstMenuKey = "IS_FIRST_MENU";
    // The first loading of a later launch waits for the start-up interstitial this much longer.
    static constexpr float StartUpDurationFactor = 3.5f;

    // Completes when the scene's loading screen exists (created from its address when needed).
    Engine::Task<void> Init();
    // Starts the timed loading; not awaited. With `isNeedAds` the ad decision runs before
    // `onEndLoadingAction`.
    void StartMenu(float fakeTimeValue, float startSliderValue, std::function<void()> onStartLoadingAction,
                   std::function<void()> onEndLoadingAction, std::function<bool()> isCanContinueLoad, float timeStop, bool isNeedAds);
    // Obtains the loading screen, starts it with these values and shows it; null (logged by the
    // screen controller) when the screen cannot be made.
    Engine::Task<UISystem::MainScreen::ScreenFakeLoading*> StartFakeLoading(float fakeTimeValue, float startSliderValue,
                                                                            std::function<void()> startFakeAction,
                                                                            std::function<void()> endFakeAction,
                                                                            std::function<bool()> isCanContinueLoad, float timeStop);
    // The end-of-loading ad decision: start-up interstitial, rate-us prompt or interstitial.
    void ShowAds();
    // The same decision without a loading screen, for flows that ask for it elsewhere (the
    // Arcade flow when the player declines its end-of-time offer): the first launch ever stores
    // IS_FIRST_MENU and shows nothing, the first call of a later launch asks for the start-up
    // interstitial, every later one for the rate-us prompt when due, else an interstitial
    // (which the ads controller's pacing may still hold back).
    static void ShowLoadingAd();
    // The rate-us prompt is due and has not been shown in this run.
    bool CheckShowRateUs();
    static bool IsRateUsDue();
    void InitActions() {}

private:
    Engine::Task<void> RunStartMenu(float fakeTimeValue, float startSliderValue, std::function<void()> onStartLoadingAction,
                                    std::function<void()> onEndLoadingAction, std::function<bool()> isCanContinueLoad, float timeStop,
                                    bool isNeedAds);
};

}  // namespace Common::BaseLogic::Managers
