/*
 * Loads one rewarded ad at a time, shows it on request and turns the network's events into a
 * single ShowResult. A load stores its ad id in _rewardBasedVideo; ShowRewardedVideo stores the
 * caller's callbacks as one handler in _callback, spends the id and hands the events to the ads
 * service. Closing or failing to present leads to Deliver, which runs the handler, and then to a
 * new load. The object must be owned by a shared_ptr before a load or a show, since the
 * asynchronous answers reach it through weak_from_this.
 */
#include "game/ads/AdmobRewardedAds.h"

#include "engine/core/Log.h"
#include "game/ads/IServiceHost.h"
#include "game/localization/QLocalizationManager.h"
#include "game/util/ToastMessage.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

using Platform::IAdsService;

namespace {
void Toast(const std::string& key) {
    // An empty key means that no message is configured, so nothing pops up.
    if (!key.empty()) ToastMessage::ShowCustom(QTools::QLocalizationManager::Instance().GetLocalText(key));
}
}  // namespace

AdmobRewardedAds::AdmobRewardedAds(std::string rewardId, Configs::RewardedAdsConfig config, AdsHooks hooks)
    : _rewardId(std::move(rewardId)), _config(std::move(config)), _hooks(std::move(hooks)) {}

// Id 0 stands for no ad held; the service is asked as well, because an id that was loaded earlier
// may no longer be showable.
bool AdmobRewardedAds::IsLoaded() const { return _rewardBasedVideo != 0 && IAdsService::Current().CanShow(_rewardBasedVideo); }

void AdmobRewardedAds::RequestRewardedAd() {
    if (_rewardId.empty()) return;
    // A weak handle lets an answer that arrives after the controller is gone be dropped instead of
    // touching a dead object.
    const std::weak_ptr<AdmobRewardedAds> weak = weak_from_this();
    IAdsService::Current().Load(Platform::AdFormat::Rewarded, _rewardId, [weak](const Platform::AdLoadResult& result) {
        if (auto self = weak.lock()) self->OnLoaded(result.adId, result.error);
    });
}

void AdmobRewardedAds::OnLoaded(int32_t adId, const std::string& error) {
    if (!error.empty()) {
        Engine::Log::Warning("Rewarded ad failed to load with error: " + error);
        // At most one retry waits at a time: further errors within the 2 real seconds find the
        // handle set and add no second timer.
        if (_rewardAdsActionDelayedRoutine.IsNull() && _hooks.host) {
            const std::weak_ptr<AdmobRewardedAds> weak = weak_from_this();
            _rewardAdsActionDelayedRoutine = _hooks.host->AfterRealSecondsOnHost(RetryAfterRealSec, [weak] {
                auto self = weak.lock();
                if (!self) return;
                // Cleared before the new request, so that another failure finds the handle null
                // and can schedule the next retry.
                self->_rewardAdsActionDelayedRoutine = {};
                self->RequestRewardedAd();
            });
        }
        return;
    }
    if (adId == 0) {
        Engine::Log::Warning("Rewarded ad failed to load.");
        return;
    }
    Engine::Log::Info("Rewarded ad loaded.");
    // Two loads can overlap, for instance a retry and a reconnection. If ad 7 is held and ad 9
    // arrives, 7 is destroyed and 9 kept; a repeated answer with 7 destroys nothing.
    if (_rewardBasedVideo != 0 && _rewardBasedVideo != adId) IAdsService::Current().Destroy(_rewardBasedVideo);
    _rewardBasedVideo = adId;
}

void AdmobRewardedAds::ShowRewardedVideo(Callback onAnyResult, Callback onSuccess, Callback onFailed, Callback onSkipped, bool showToasts) {
    if (_videoIsRequested) {
        Engine::Log::Info("Rewarded video: a request already waits for its result; this one is ignored");
        return;
    }
    const std::weak_ptr<AdmobRewardedAds> weak = weak_from_this();
    auto handler = [weak, onAnyResult = std::move(onAnyResult), onSuccess = std::move(onSuccess), onFailed = std::move(onFailed),
                    onSkipped = std::move(onSkipped), showToasts](ShowResult result) {
        auto self = weak.lock();
        // Reopened before the callbacks run, so a callback may itself ask for another video
        // without being turned away as a duplicate.
        if (self) self->_videoIsRequested = false;
        if (onAnyResult) onAnyResult();
        switch (result) {
            case ShowResult::Failed:
                if (self && showToasts) Toast(self->_config.MsgError);
                if (onFailed) onFailed();
                break;
            case ShowResult::Skipped:
                if (self && showToasts) Toast(self->_config.MsgSkipped);
                if (onSkipped) onSkipped();
                break;
            case ShowResult::Finished:
                if (onSuccess) onSuccess();
                // The post-ad step follows a rewarded video; a skipped or failed one does not
                // trigger it.
                if (self) self->_hooks.anyVideoShown();
                break;
        }
    };
    _videoIsRequested = true;
    _callback = std::move(handler);
    IAdsService& ads = IAdsService::Current();
    const int32_t ad = _rewardBasedVideo;
    if (ad == 0 || !ads.CanShow(ad)) {
        // The handler is already stored, so the failure takes the same path as later results, but
        // inside this very call: callers must be ready for their callbacks to run before
        // ShowRewardedVideo returns.
        Deliver(ShowResult::Failed);
        return;
    }
    _rewardBasedVideo = 0;  // used up by this show
    Platform::AdShowEvents events;
    events.opened = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->_onScreen = true;
        self->_wasCurrentVideoRewarded = false;
        self->_hooks.setShowingState(true);
    };
    events.earnedReward = [weak] {
        if (auto self = weak.lock()) self->_wasCurrentVideoRewarded = true;
    };
    events.closed = [weak] {
        if (auto self = weak.lock()) self->OnClosed();
    };
    events.failedToPresent = [weak](const std::string& message) {
        if (auto self = weak.lock()) self->OnFailedToPresent(message);
    };
    ads.Show(ad, std::move(events));
}

// The one place a request's result goes out: the handler is taken first, so no later event of
// the same video (a close after a failure, a second close) can pay again.
void AdmobRewardedAds::Deliver(ShowResult result) {
    // Running from a local leaves _callback free for a request made inside the callback; clearing
    // it after the call would wipe that new handler.
    std::function<void(ShowResult)> callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(result);
}

void AdmobRewardedAds::OnClosed() {
    _onScreen = false;
    _hooks.setShowingState(false);
    // Copied now because the result goes out a frame later, when the member has already been reset
    // for the next video.
    const bool rewarded = _wasCurrentVideoRewarded;
    _wasCurrentVideoRewarded = false;
    // One frame later, as the network's close may come in the middle of its own frame step.
    const std::weak_ptr<AdmobRewardedAds> weak = weak_from_this();
    auto result = [weak, rewarded] {
        auto self = weak.lock();
        if (!self) return;
        self->Deliver(rewarded ? ShowResult::Finished : ShowResult::Skipped);
        self->RequestRewardedAd();
    };
    if (_hooks.host) _hooks.host->AfterFramesOnHost(1, std::move(result));
    else result();
}

void AdmobRewardedAds::OnFailedToPresent(const std::string& message) {
    Engine::Log::Error("Rewarded ad failed to show with error: " + message);
    // The request gets its one answer, and a game paused for the video runs again.
    if (_onScreen) {
        _onScreen = false;
        _hooks.setShowingState(false);
    }
    _wasCurrentVideoRewarded = false;
    Deliver(ShowResult::Failed);
    RequestRewardedAd();
}

void AdmobRewardedAds::OnInternetConnected() {
    // An ad that is held but can no longer be shown also counts as not loaded; OnLoaded destroys
    // it once its replacement arrives.
    if (!IsLoaded()) RequestRewardedAd();
}

}  // namespace Ads
