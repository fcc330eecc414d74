/*
 * Starts the ad service once a connection is reported, builds the five ad format controllers and
 * forwards the game's show requests to them. Start-up runs from OnEnable or Initialize through a
 * connection check to the PreInit coroutine, which sets _initialized as its last step but one;
 * show requests check that flag before they touch a format controller. The format controllers
 * report back through AdsHooks, which feed the pacing clock, the click guard and the paused and
 * muted state. Update steps the guard each frame and reasserts the pause and the mute.
 */
#include "game/ads/AdmobController.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/ads/AdmobAppOpenAds.h"
#include "game/ads/AdmobBannerController.h"
#include "game/ads/AdmobInterstitialController.h"
#include "game/ads/AdmobRewardedAds.h"
#include "game/ads/AdmobRewardedInterstitialAds.h"
#include "game/ads/AdsStaticData.h"
#include "game/ads/TestDevices.h"
#include "game/localization/QLocalizationManager.h"
#include "game/services/RewardedVideo.h"
#include "game/services/connection/ConnectingPopup.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "game/util/ToastMessage.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using InternetConnectionMonitoring::ConnectionState;
using InternetConnectionMonitoring::InternetConnectionMonitor;

namespace {
// A function-local static, so the handle is constructed on first use whatever the static
// initialisation order.
Engine::Handle<AdmobController>& Stored() {
    static Engine::Handle<AdmobController> stored;
    return stored;
}
}  // namespace

// A stored controller counts only if it lives in the current runtime's world; one left from
// another world reads as null, so Create and Awake can replace it. HasCurrent is tested before
// Current is called.
AdmobController* AdmobController::Instance() {
    AdmobController* known = Stored().Get();
    if (!known || !Engine::Runtime::HasCurrent() || &known->GetWorld() != &Engine::Runtime::Current().GetWorld()) return nullptr;
    return known;
}

AdmobController& AdmobController::Create() {
    if (AdmobController* existing = Instance()) return *existing;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    const Engine::Resources& resources = runtime.GetResources();
    Engine::GameObject* object = runtime.GetWorld().CreateObject("AdmobController");
    // Built inactive: the configs are in place before it wakes.
    object->SetActive(false);
    runtime.GetWorld().MarkPersistent(object);
    auto& controller = object->AddComponent<AdmobController>();
    controller.globalConfig = Configs::AdsGlobalConfig::Load(resources);
    controller.rewardedAdsConfig = Configs::RewardedAdsConfig::Load(resources);
    controller.rewardedInterstitialAdsConfig = Configs::RewardedInterstitialAdsConfig::Load(resources);
    controller.appOpenAdsConfig = Configs::AppOpenAdsConfig::Load(resources);
    controller.bannerConfig = Configs::BannerConfig::Load(resources);
    // Activation leads on to OnEnable, which reads InitializeOnStart, so globalConfig must be
    // loaded by this point.
    object->SetActive(true);
    return controller;
}

double AdmobController::GameClock() { return Engine::Runtime::Current().GetTime().TimeSinceStart(); }

void AdmobController::Awake() {
    // A second controller in the same world destroys its own object and leaves the stored one,
    // with its rewarded provider, untouched.
    if (Instance() && Instance() != this) {
        GetWorld().Destroy(&Owner());
        return;
    }
    Stored() = Engine::Handle<AdmobController>(this);
    const Engine::Handle<AdmobController> self(this);
    // The provider holds a handle rather than this, so a request that arrives after the controller
    // has gone still gets an answer through onFailed.
    RewardedVideo::SetProvider([self](RewardedVideo::Callback onSuccess, RewardedVideo::Callback onFailed, RewardedVideo::Callback onSkipped) {
        if (!self) {
            if (onFailed) onFailed();
            return;
        }
        self->ShowRewardedFromSeam(std::move(onSuccess), std::move(onFailed), std::move(onSkipped));
    });
}

void AdmobController::OnEnable() {
    // Enabling the object again must not restart the ads, and a duplicate on its way to
    // destruction must not start them at all.
    if (_enabledOnce || Instance() != this) return;
    _enabledOnce = true;
    if (globalConfig.InitializeOnStart) Initialize();
}

void AdmobController::OnDestroy() {
    // A duplicate ends here; going further would remove the provider and listeners that belong to
    // the real controller. The handle is compared directly because Instance also depends on the
    // current runtime and world.
    if (Stored().Get() != this) return;
    Stored() = {};
    RewardedVideo::SetProvider({});
    AdsStaticData::RemoveDisableAdsListener(this);
    if (InternetConnectionMonitor* monitor = InternetConnectionMonitor::Instance()) {
        monitor->Unsubscribe(this);
        // The monitor was given raw pointers, so they are withdrawn before the shared pointers
        // that own the format controllers are released. The casts bring five different pointer
        // types to one base type for the loop.
        for (InternetConnectionMonitoring::IInternetConnectionObserver* format :
             {static_cast<InternetConnectionMonitoring::IInternetConnectionObserver*>(_interstitialController.get()),
              static_cast<InternetConnectionMonitoring::IInternetConnectionObserver*>(_admobRewardedAds.get()),
              static_cast<InternetConnectionMonitoring::IInternetConnectionObserver*>(_admobRewardedInterstitialAds.get()),
              static_cast<InternetConnectionMonitoring::IInternetConnectionObserver*>(_admobAppOpenAds.get()),
              static_cast<InternetConnectionMonitoring::IInternetConnectionObserver*>(_bannerController.get())})
            monitor->Unsubscribe(format);
    }
    // Never leave the game paused or silent behind.
    if (_isShowing) SetShowingState(false);
}

void AdmobController::Initialize() {
    // _initialProcess covers the whole attempt, from here to the end of PreInit. Each way out
    // without a start clears it, so that a later attempt can get past this line.
    if (_initialProcess) return;
    _initialProcess = true;
    _internetConnectionMonitor = InternetConnectionMonitor::Instance();
    // Sent before any connection is known, so that listeners can lay out the banner zone while
    // offline.
    OnSetAdBannerHeight.Invoke(bannerConfig.DefaultBannerDpi);
    if (!_internetConnectionMonitor) {
        Engine::Log::Error("AdmobController: no InternetConnectionMonitor in this run; ads start when one reports a connection");
        _initialProcess = false;
        return;
    }
    // Subscribed before the check: if the answer is not Connected, a later OnInternetConnected
    // calls Initialize again.
    _internetConnectionMonitor->Subscribe(this);
    const Engine::Handle<AdmobController> self(this);
    _internetConnectionMonitor->ForceConnectionCheck([self](ConnectionState state) {
        if (!self) return;
        if (state != ConnectionState::Connected || self->_initialized) {
            self->_initialProcess = false;
            return;
        }
        // The flag stays set while PreInit runs. The null test keeps a second Connected answer
        // from starting another routine, and with it a second set of format controllers.
        if (self->_preinitRoutine.IsNull()) self->_preinitRoutine = self->StartRoutine(self->PreInit());
    });
}

Engine::Task<void> AdmobController::PreInit() {
    Engine::Log::Info("PREINIT");
    co_await Engine::EndOfFrame();
    const Configs::AdmobIdsProperty& ids = globalConfig.AndroidIds;
    _bannerId = ids.BannerId;
    _interId = ids.InterId;
    _startId = ids.StartId;
    _rewardId = ids.RewardId;
    _rewardInterId = ids.RewardInterId;
    _openId = ids.OpenId;
    Platform::IAdsService& ads = Platform::IAdsService::Current();
    ads.Initialize([] {});
    ads.SetTestDevices(TestDevices::GetTestDevices());
    // Must come before the subscriptions below, which take their pointers from the controllers
    // made here.
    CreateControllers();
    if (InternetConnectionMonitor* monitor = InternetConnectionMonitor::Instance()) {
        monitor->Subscribe(_interstitialController.get());
        monitor->Subscribe(_admobRewardedAds.get());
        monitor->Subscribe(_admobRewardedInterstitialAds.get());
        monitor->Subscribe(_admobAppOpenAds.get());
        monitor->Subscribe(_bannerController.get());
    }
    AdsStaticData::AddDisableAdsListener(this);
    // Set after the controllers exist, because the show methods dereference them on the strength
    // of this flag alone.
    _initialized = true;
    _initialProcess = false;
}

void AdmobController::CreateControllers() {
    // A starting value; RemoveAds clears it later, and the isEnabled hook reads it live, so the
    // format controllers see the change at once.
    _isEnabled = !AdsStaticData::AdsDisabled();
    const Engine::Handle<AdmobController> self(this);
    AdsHooks hooks;
    hooks.anyVideoShown = [self] {
        if (self) self->OnAnyVideoShown();
    };
    hooks.setShowingState = [self](bool state) {
        if (self) self->SetShowingState(state);
    };
    // With the controller gone, this hook answers blocked and the next one not enabled, so neither
    // lets an ad through.
    hooks.isAdBlocked = [self] { return !self || self->IsAdBlocked(); };
    hooks.isEnabled = [self] { return self && self->_isEnabled; };
    hooks.host = this;
    // Held by shared_ptr because its load and show callbacks use weak_from_this. That is also why
    // RequestAll is a separate call: inside the constructor the weak pointer would be empty and
    // every load result would be dropped.
    _interstitialController = std::make_shared<AdmobInterstitialController>(_interId, _startId, hooks);
    _interstitialController->RequestAll();
    _admobRewardedAds = std::make_shared<AdmobRewardedAds>(_rewardId, rewardedAdsConfig, hooks);
    _admobRewardedAds->RequestRewardedAd();
    _admobRewardedInterstitialAds = std::make_shared<AdmobRewardedInterstitialAds>(_rewardInterId, rewardedInterstitialAdsConfig, hooks);
    _admobRewardedInterstitialAds->LoadAd();
    _admobAppOpenAds = std::make_shared<AdmobAppOpenAds>(_openId, appOpenAdsConfig, hooks);
    _admobAppOpenAds->Start();
    _bannerController = std::make_shared<AdmobBannerController>(_bannerId, hooks, [self](float height) {
        if (self) self->OnSetAdBannerHeight.Invoke(height);
    });
    if (!AdsStaticData::AdsDisabled()) _bannerController->RequestBanner();
    // Handlers run before the flag is set, so IsBannerInitialized still reads false inside them.
    OnBannerInitialized.Invoke();
    _isBannerInitialized = true;
}

void AdmobController::ShowInterstitial(InterstitialType interType) {
    if (!_initialized) return;
    _interstitialController->Show(interType);
}

void AdmobController::ShowRewardedVideo(Callback onAnyResult, Callback onSuccess, Callback onFailed, Callback onSkipped) {
    if (!_initialized) {
        ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText("video_failed"));
        OfferReconnection();
        if (onFailed) onFailed();
        return;
    }
    _admobRewardedAds->ShowRewardedVideo(std::move(onAnyResult), std::move(onSuccess), std::move(onFailed), std::move(onSkipped));
}

void AdmobController::ShowRewardedFromSeam(Callback onSuccess, Callback onFailed, Callback onSkipped) {
    // The game's screens tell the player themselves, so no toast here; and every seam request
    // gets its one answer, also one that comes while another video is still deciding.
    if (!_initialized || _admobRewardedAds->IsRequested()) {
        // The reconnection popup is for ads that have not started; a request that merely meets a
        // busy video just fails.
        if (!_initialized) OfferReconnection();
        if (onFailed) onFailed();
        return;
    }
    _admobRewardedAds->ShowRewardedVideo({}, std::move(onSuccess), std::move(onFailed), std::move(onSkipped), false);
}

void AdmobController::OfferReconnection() {
    // A player who asks for a video while the device is offline is told why and may try again;
    // the popup's check starts the ads once the connection is back.
    const InternetConnectionMonitor* monitor = InternetConnectionMonitor::Instance();
    // Without a monitor, or in any state other than Disconnected, nothing is shown.
    if (monitor && monitor->GetConnectionState() == ConnectionState::Disconnected) InternetConnectionMonitoring::Scripts::Gui::ConnectingPopup::Find().Show();
}

void AdmobController::ShowRewardedInterstitialAd(Callback userEarnedReward, Callback userCanceledAd, Callback adNotAvailable) {
    if (!_initialized) return;
    _admobRewardedInterstitialAds->ShowRewardedInterstitialAd(std::move(userEarnedReward), std::move(userCanceledAd), std::move(adNotAvailable));
}

void AdmobController::ShowAppOpenAds() {
    if (!_initialized) return;
    _admobAppOpenAds->ShowAdIfAvailable();
}

// The comparison is strict: with TimeBetweenAds at 60 and the last ad at 100, a clock of 160 is
// still too early. NeverShownTime lies so far back that the first ad of a run does not wait.
bool AdmobController::CheckAdsTime() const { return GameClock() > _lastShowingTime + globalConfig.TimeBetweenAds; }

bool AdmobController::IsAdBlocked() const { return !CheckAdsTime() || _waitingForTwoClicks; }

// Also reached without an ad on screen: an interstitial requested while ads are off goes through
// CloseHandling to this hook, so both limits restart then too.
void AdmobController::OnAnyVideoShown() {
    _lastShowingTime = GameClock();
    _waitingForTwoClicks = true;
    _clickStage = 1;
}

void AdmobController::ResetAdBlockFlag() {
    _waitingForTwoClicks = false;
    _clickStage = 0;
}

// Restarts the time limit alone; the click guard keeps its state.
void AdmobController::SetDelay() { _lastShowingTime = GameClock(); }

void AdmobController::StepClickGuard() {
    // Stage 0 also covers a block set by SetAdBlockFlag, which leaves the stage alone. Presses do
    // not lift that block; ResetAdBlockFlag does.
    if (_clickStage == 0) return;
    const bool down = Engine::Runtime::Current().Input().IsFingerDown(0);
    // At most one stage per frame. A finger already down when the ad ends counts as the first
    // press: 1 to 2 while held, 2 to 3 on release, and the next touch lifts the block as it goes
    // down, without waiting for its release.
    if (_clickStage == 1 && down) _clickStage = 2;
    else if (_clickStage == 2 && !down) _clickStage = 3;
    else if (_clickStage == 3 && down) {
        _clickStage = 0;
        _waitingForTwoClicks = false;
    }
}

// The state is negated for sound because StopAllSounds(true) turns sound on, while
// SetTimeScale(true) stops the clock.
void AdmobController::SetShowingState(bool state) {
    _isShowing = state;
    SetTimeScale(state);
    StopAllSounds(!state);
}

// Resuming sets the scale to 1, not to whatever it was before the pause.
void AdmobController::SetTimeScale(bool pause) { Engine::Runtime::Current().GetTime().SetTimeScale(pause ? 0.0f : 1.0f); }

void AdmobController::StopAllSounds(bool enable) {
    _masterVolume = enable ? 1.0f : 0.0f;
    ApplyMasterVolume();
}

void AdmobController::ApplyMasterVolume() const {
    if (auto* audio = dynamic_cast<Engine::AudioSystem*>(Engine::Runtime::Current().Audio())) {
        // Called every frame from Update, so SetMuted is reached only when the system's state
        // differs from _masterVolume. A missing or different audio system fails the cast and is
        // skipped.
        if (audio->IsMuted() != (_masterVolume == 0.0f)) audio->SetMuted(_masterVolume == 0.0f);
    }
}

void AdmobController::Update() {
    StepClickGuard();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Passes on changes of the pause state, not the state itself. A change that comes before the
    // app-open controller exists is recorded but not replayed to it later.
    if (runtime.IsPaused() != _wasAppPaused) {
        _wasAppPaused = runtime.IsPaused();
        if (_admobAppOpenAds) _admobAppOpenAds->OnAppStateChanged(_wasAppPaused);
    }
    // While an ad is on screen nothing else may set the game running (a loading screen sets the
    // time scale back to 1 as it goes); and a sound system made meanwhile starts silent.
    if (_isShowing && runtime.GetTime().TimeScale() != 0.0f) SetTimeScale(true);
    ApplyMasterVolume();
}

// The 0 sent to listeners does not by itself clear the zone: AdmobBannerOffset::ZoneFor takes the
// largest of three heights, and returns 0 only because AdsStaticData reports ads as disabled.
void AdmobController::RemoveAds() {
    _isEnabled = false;
    if (_bannerController) _bannerController->RemoveBanner();
    // Also when no banner had come yet: the zone reserved for it goes now, not at the next banner.
    OnSetAdBannerHeight.Invoke(0.0f);
}

// Once ads are running this does nothing; the format controllers are subscribed to the monitor
// themselves.
void AdmobController::OnInternetConnected() {
    if (!_initialized) Initialize();
}

// Until PreInit has made the banner controller, the configured default stands in, so ZoneFor can
// ask at any time.
float AdmobController::AdBannerHeight() const { return _bannerController ? _bannerController->AdBannerHeight() : bannerConfig.DefaultBannerDpi; }

// Together with the next method this serves the host pointer put in AdsHooks, so its users
// schedule on this component's timers.
Engine::DelayedCallHandle AdmobController::AfterRealSecondsOnHost(double seconds, std::function<void()> action) {
    return AfterRealSeconds(seconds, std::move(action));
}

Engine::DelayedCallHandle AdmobController::AfterFramesOnHost(int frames, std::function<void()> action) {
    return AfterFrames(frames, std::move(action));
}

}  // namespace Ads
