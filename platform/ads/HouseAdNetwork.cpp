/*
 * Acts as an ad network inside the process: requests are queued, and Tick, fed with real time,
 * answers them. A filled load puts an ad into _loaded; Show moves it to _showing, and Finish,
 * Skip, Close or Fail ends it with the matching events. EnsureOverlay ties this state to the
 * current world and clears it when the world changes. Callbacks may call back into the network, so
 * state is updated before they run.
 */
#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "platform/ads/HouseAdOverlay.h"

namespace Platform {

namespace {
// Keeps the network's draws apart from the game's own random sequence of the same seed.
constexpr uint64_t SeedSalt = 0x486F7573654164ull;
bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner; }
}  // namespace

HouseAdNetwork::HouseAdNetwork() = default;

// A config given here stays in force; without one, EnsureOverlay loads the file's config for each
// new world.
HouseAdNetwork::HouseAdNetwork(HouseAdConfig config) : _config(std::move(config)), _configGiven(true) {}

HouseAdNetwork::~HouseAdNetwork() {
    if (&IAdsService::Current() == this) IAdsService::Install(nullptr);
    // The overlay lives in _world, so it is detached only if that world is still the running one.
    if (_overlay && _world && Engine::Runtime::HasCurrent() && &Engine::Runtime::Current().GetWorld() == _world) _overlay->Detach();
}

void HouseAdNetwork::EnsureOverlay() {
    if (!Engine::Runtime::HasCurrent()) return;
    Engine::Runtime& runtime = Engine::Runtime::Current();
    Engine::World& world = runtime.GetWorld();
    if (_world != &world) {
        // A new run (tests start one after another): what the old one asked for is gone with it.
        _world = &world;
        // _nextId is not reset with the rest, so an id kept from the old run doesn't come to name
        // an ad of the new one.
        _pending.clear();
        _initAnswers.clear();
        _loaded.clear();
        _showing.reset();
        _bannerId = 0;
        _bannerVisible = false;
        _initialized = false;
        _nowSec = 0;
        // Derived from the run's seed, so the same seed gives the same sequence of fills and
        // misses.
        _random.Seed(runtime.Rng().CurrentSeed() ^ SeedSalt);
        if (!_configGiven) _config = HouseAdConfig::Load(runtime.GetResources());
        _overlay = {};
    }
    if (_overlay) return;
    Engine::GameObject* root = world.CreateUiObject("HouseAdNetwork");
    world.MarkPersistent(root);
    HouseAdOverlay& overlay = root->AddComponent<HouseAdOverlay>();
    overlay.Build(*this);
    _overlay = Engine::Handle<HouseAdOverlay>(&overlay);
}

float HouseAdNetwork::ScreenPixelHeight() const {
    return _overlay ? _overlay->CanvasHeight() : 1280.0f;
}

// The callback is not called from here but by the next Tick, so callers can finish their own setup
// first. Each call gets its own answer.
void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
    EnsureOverlay();
    _initAnswers.push_back(std::move(onInitialized));
}

void HouseAdNetwork::SetTestDevices(std::vector<std::string> deviceIds) { _testDevices = std::move(deviceIds); }

// Only sets a due time: asked at 4.0 s with a loadTimeSec of 1.0, the load is answered by the
// first Tick whose clock reaches 5.0. Problems such as an empty unit id are also reported then,
// through the callback.
void HouseAdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback onLoaded) {
    EnsureOverlay();
    _pending.push_back({format, unitId, _nowSec + _config.loadTimeSec, std::move(onLoaded)});
}

// Banners are excluded because they go through SetBannerVisible, and only one full-screen ad can
// be up at a time.
bool HouseAdNetwork::CanShow(int32_t adId) const {
    const LoadedAd* ad = Find(adId);
    return ad && IsFullScreen(ad->format) && !_showing;
}

const HouseAdNetwork::LoadedAd* HouseAdNetwork::Find(int32_t adId) const {
    auto it = _loaded.find(adId);
    return it == _loaded.end() ? nullptr : &it->second;
}

void HouseAdNetwork::Show(int32_t adId, AdShowEvents events) {
    EnsureOverlay();
    if (!CanShow(adId)) {
        const char* why = _showing ? "another ad is on screen" : "the ad is not loaded or was already shown";
        if (events.failedToPresent) events.failedToPresent(why);
        return;
    }
    ShowingAd showing;
    // Copied before the erase below, which destroys the stored entry.
    showing.ad = _loaded.at(adId);
    _loaded.erase(adId);  // a shown ad is used up
    showing.events = std::move(events);
    _showing = std::move(showing);
    if (_overlay) _overlay->OnShowStarted();
    // Checked again because the overlay call above may already have ended the ad. The callback is
    // copied out since it may end the ad itself, which would destroy the stored function while it
    // is running.
    if (_showing && _showing->events.opened) {
        auto opened = _showing->events.opened;
        opened();
    }
}

// An ad on screen is not affected, as Show has already taken it out of _loaded.
void HouseAdNetwork::Destroy(int32_t adId) {
    _loaded.erase(adId);
    if (adId == _bannerId) {
        _bannerId = 0;
        _bannerVisible = false;
    }
}

void HouseAdNetwork::SetBannerVisible(int32_t adId, bool visible) {
    EnsureOverlay();
    const LoadedAd* ad = Find(adId);
    if (!ad || ad->format != AdFormat::Banner) return;
    // There is a single banner slot, and the call takes it over for this ad whichever banner held
    // it before.
    _bannerId = adId;
    _bannerVisible = visible;
}

float HouseAdNetwork::BannerHeightPixels(int32_t adId) const {
    const LoadedAd* ad = Find(adId);
    if (!ad || ad->format != AdFormat::Banner) return 0.0f;
    // One dp is one pixel at 160 dpi, so the default 50 dp at 320 dpi gives 100 pixels.
    return _config.bannerHeightDp * _config.screenDpi / 160.0f;
}

// Zero stands for a format without a reward; CloseButtonShown, Tick and Finish all test for it.
double HouseAdNetwork::DurationOf(AdFormat format) const {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial ? _config.rewardedDurationSec : 0.0;
}

bool HouseAdNetwork::CloseButtonShown() const {
    if (!_showing) return false;
    // A rewarded ad can be closed from the start, but Close grants nothing, so leaving before the
    // full duration forfeits the reward.
    if (DurationOf(_showing->ad.format) > 0) return true;
    return _showing->elapsedSec >= _config.interstitialCloseAfterSec;
}

void HouseAdNetwork::Tick(double realDeltaSec) {
    // Negative deltas count as zero, so the clock never runs backwards and due times stay valid.
    _nowSec += std::max(0.0, realDeltaSec);
    if (!_initAnswers.empty()) {
        _initialized = true;
        std::vector<std::function<void()>> answers;
        // Swapped out first, so a callback that calls Initialize adds to the emptied list and is
        // answered by the next Tick.
        answers.swap(_initAnswers);
        for (auto& answer : answers)
            if (answer) answer();
    }
    // Answers may ask for more loads: those wait for a later tick.
    std::vector<PendingLoad> due;
    // Loads still waiting stay in front and due ones move behind, both in request order. At 5.0 s,
    // due times 4.8, 5.5 and 5.0 leave 5.5 waiting and answer 4.8, then 5.0. Taking them out of
    // _pending first lets callbacks add to it freely.
    auto split = std::stable_partition(_pending.begin(), _pending.end(), [this](const PendingLoad& p) { return p.dueSec > _nowSec; });
    std::move(split, _pending.end(), std::back_inserter(due));
    _pending.erase(split, _pending.end());
    for (PendingLoad& load : due) {
        AdLoadResult result;
        // No number is drawn at a rate of 0. Otherwise each due load uses up one draw, even if it
        // fails for another reason, which keeps the sequence repeatable.
        const bool randomMiss = _config.fillFailRate > 0 && _random.Range(0.0f, 1.0f) < static_cast<float>(_config.fillFailRate);
        if (load.unitId.empty()) {
            result.error = "the ad unit id is empty";
        } else if (!Fills(load.format) || randomMiss) {
            result.error = NoFillError;
        } else {
            LoadedAd ad{_nextId++, load.format, load.unitId, 0};
            // Promos take turns across all formats: three of them give 0, 1, 2 and then 0 again.
            // With an empty list the index stays 0 and points at nothing.
            if (!_config.promos.empty()) ad.promoIndex = _nextPromo++ % static_cast<int>(_config.promos.size());
            // Stored before the callback runs, so the callback can show the ad straight away.
            _loaded[ad.id] = ad;
            result.adId = ad.id;
        }
        if (load.callback) load.callback(result);
    }
    if (_showing) {
        _showing->elapsedSec += std::max(0.0, realDeltaSec);
        const double duration = DurationOf(_showing->ad.format);
        if (duration > 0 && !_showing->rewardEarned && _showing->elapsedSec >= duration) {
            // Set before the callback, so if that ends the ad through Finish, EndShowing doesn't
            // grant the reward a second time. The callback is a copy, and _showing must not be
            // used after it, as it may be empty by then.
            _showing->rewardEarned = true;
            if (auto earned = _showing->events.earnedReward) earned();
        }
    }
}

void HouseAdNetwork::EndShowing(bool rewarded) {
    if (!_showing) return;
    // The ad is moved out and _showing emptied before any event, so a `closed` callback can show
    // the next ad at once. The reward comes before `closed`, and only if Tick hasn't granted it
    // already.
    ShowingAd ended = std::move(*_showing);
    _showing.reset();
    if (_overlay) _overlay->OnShowEnded();
    if (rewarded && !ended.rewardEarned && ended.events.earnedReward) ended.events.earnedReward();
    if (ended.events.closed) ended.events.closed();
}

bool HouseAdNetwork::Finish(std::string& why) {
    if (!_showing) {
        why = "no ad is on screen";
        return false;
    }
    // Ends the ad as if watched to the end, so a rewarded format pays out at once; for the others
    // this is a plain close.
    EndShowing(DurationOf(_showing->ad.format) > 0);
    return true;
}

bool HouseAdNetwork::Skip(std::string& why) {
    if (!_showing) {
        why = "no ad is on screen";
        return false;
    }
    // Doesn't wait for the close button and adds no reward, though one that Tick has already
    // granted stands.
    EndShowing(false);
    return true;
}

bool HouseAdNetwork::Close(std::string& why) {
    if (!_showing) {
        why = "no ad is on screen";
        return false;
    }
    if (!CloseButtonShown()) {
        why = "the close button shows after " + std::to_string(static_cast<int>(_config.interstitialCloseAfterSec)) + " s";
        return false;
    }
    EndShowing(false);
    return true;
}

bool HouseAdNetwork::Fail(const std::string& message, std::string& why) {
    if (!_showing) {
        why = "no ad is on screen";
        return false;
    }
    // Bypasses EndShowing because a failed ad reports failedToPresent in place of `closed` and
    // gives no reward.
    ShowingAd ended = std::move(*_showing);
    _showing.reset();
    if (_overlay) _overlay->OnShowEnded();
    if (ended.events.failedToPresent) ended.events.failedToPresent(message);
    return true;
}

nlohmann::json HouseAdNetwork::State() const {
    nlohmann::json fill = nlohmann::json::object();
    for (AdFormat format : AllAdFormats) fill[AdFormatName(format)] = Fills(format);
    nlohmann::json loaded = nlohmann::json::array();
    for (const auto& [id, ad] : _loaded) loaded.push_back({{"id", id}, {"format", AdFormatName(ad.format)}, {"unit", ad.unitId}});
    // Stays JSON null while no ad is on screen, which tells readers so without a separate flag.
    nlohmann::json showing;
    if (_showing) {
        showing = {{"id", _showing->ad.id},
                   {"format", AdFormatName(_showing->ad.format)},
                   {"elapsedSec", _showing->elapsedSec},
                   {"durationSec", DurationOf(_showing->ad.format)},
                   {"closeShown", CloseButtonShown()},
                   {"rewardEarned", _showing->rewardEarned}};
    }
    return {{"initialized", _initialized}, {"testDevices", _testDevices.size()}, {"fill", fill}, {"loaded", loaded},
            {"pendingLoads", _pending.size()}, {"showing", showing}, {"banner", {{"id", VisibleBanner()}, {"heightPx", BannerHeightPixels(_bannerId)}}}};
}

}  // namespace Platform
