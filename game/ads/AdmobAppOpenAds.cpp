/*
 * Keeps at most one loaded app-open ad by id, with 0 meaning none, and shows it when it is ready,
 * fresh and permitted by the hooks. A successful load stores the id and time, and closing or
 * failing to present clears the id and loads the next. The callbacks hold weak pointers, so the
 * object must be owned by a shared_ptr before Start or LoadAd; otherwise they find no owner and do
 * nothing.
 */
#include "game/ads/AdmobAppOpenAds.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"
#include "platform/ads/IAdsService.h"

namespace Ads {

using Platform::IAdsService;

namespace {
Engine::DateTime Now() { return Engine::Runtime::Current().Wall().LocalNow(); }
}  // namespace

AdmobAppOpenAds::AdmobAppOpenAds(std::string openId, Configs::AppOpenAdsConfig config, AdsHooks hooks)
    : _openId(std::move(openId)), _config(config), _hooks(std::move(hooks)) {
    if (_openId.empty()) Engine::Log::Warning("Admob App Open Ad: ad id is null or empty");
}

void AdmobAppOpenAds::Start() {
    if (_openId.empty()) return;
    if (_config.ShowOnStart) {
        const std::weak_ptr<AdmobAppOpenAds> weak = weak_from_this();
        // The show is tied to this first load alone; if it fails, the callback is dropped and
        // later loads only store their ad.
        LoadAd([weak] {
            if (auto self = weak.lock()) self->ShowAdIfAvailable();
        });
    } else {
        LoadAd({});
    }
}

void AdmobAppOpenAds::LoadAd(std::function<void()> adLoaded) {
    if (_openId.empty()) return;
    const std::weak_ptr<AdmobAppOpenAds> weak = weak_from_this();
    IAdsService::Current().Load(Platform::AdFormat::AppOpen, _openId, [weak, adLoaded = std::move(adLoaded)](const Platform::AdLoadResult& result) {
        auto self = weak.lock();
        if (!self) return;
        // A failed load keeps the ad already held and does not retry here; the next attempt comes
        // from OnInternetConnected or another LoadAd call.
        if (!result.error.empty() || result.adId == 0) {
            Engine::Log::Warning("Admob: Open Ad Load Error (reason: " + result.error + ")");
            return;
        }
        // A reload destroys the ad it replaces, unless the service returned the same id.
        if (self->_appOpenAd != 0 && self->_appOpenAd != result.adId) IAdsService::Current().Destroy(self->_appOpenAd);
        self->_appOpenAd = result.adId;
        self->_loadTime = Now();
        if (adLoaded) adLoaded();
    });
}

// The id is tested first, so the service is not asked about 0. An ad loaded at 10:00 still counts
// at 13:59 but no longer at 14:00.
bool AdmobAppOpenAds::IsAdAvailable() const {
    return _appOpenAd != 0 && IAdsService::Current().CanShow(_appOpenAd) && Now().SecondsSince(_loadTime) < FreshForSec;
}

void AdmobAppOpenAds::ShowAdIfAvailable() {
    if (!IsAdAvailable() || !_hooks.isEnabled() || _hooks.isAdBlocked()) return;
    const std::weak_ptr<AdmobAppOpenAds> weak = weak_from_this();
    const int32_t ad = _appOpenAd;
    Platform::AdShowEvents events;
    events.opened = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->_onScreen = true;
        self->_hooks.setShowingState(true);
    };
    events.closed = [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the reload, so IsAdAvailable stays false until a new ad arrives.
        self->_appOpenAd = 0;
        self->_onScreen = false;
        self->_hooks.setShowingState(false);
        self->_hooks.anyVideoShown();
        self->LoadAd({});
    };
    events.failedToPresent = [weak](const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        Engine::Log::Error("Admob: Open Ad failed to present: " + message);
        self->_appOpenAd = 0;
        // The showing state is taken back only if opened had set it, since presenting can fail
        // before the ad appears.
        if (self->_onScreen) {
            self->_onScreen = false;
            self->_hooks.setShowingState(false);
        }
        self->LoadAd({});
    };
    IAdsService::Current().Show(ad, std::move(events));
}

void AdmobAppOpenAds::OnAppStateChanged(bool paused) {
    Engine::Log::Info(std::string("App State is ") + (paused ? "Background" : "Foreground"));
    if (!paused && _config.ShowOnAppStateChange) ShowAdIfAvailable();
}

}  // namespace Ads
