/*
 * Connects console words and state fields to the game services and to the game's own ad, shop,
 * network and review objects. State readers run afresh on each request and report null, false or a
 * missing key where an object does not exist yet. Commands check their words first, then act, and
 * turn a refusal into a ConsoleError with a readable reason. The registered functions hold the
 * services by reference, so the services must outlive the console's use of them.
 */
#include "app/game/AdsConsoleCommands.h"

#include <string>

#include "app/console/AutomationConsole.h"
#include "app/console/ConsoleError.h"
#include "app/game/GameServices.h"
#include "engine/core/Runtime.h"
#include "game/ads/AdmobAppOpenAds.h"
#include "game/ads/AdmobBannerController.h"
#include "game/ads/AdmobBannerOffset.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdmobInterstitialController.h"
#include "game/ads/AdmobRewardedAds.h"
#include "game/ads/AdmobRewardedInterstitialAds.h"
#include "game/ads/AdsStaticData.h"
#include "game/ads/TestAdmobController.h"
#include "game/services/RateUsManager.h"
#include "game/services/connection/ConnectingPopup.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "game/services/purchases/ShopManager.h"
#include "game/ui/screens/home/NoAdsButton.h"

namespace App {

namespace {

using Ads::AdmobController;
using Ads::InterstitialType;
using Json = nlohmann::json;

// Accepts exactly these two lower-case words and has no default. Callers evaluate it before the
// setter runs, so a misspelt word changes nothing.
bool OnOff(const ConsoleArguments& args, size_t index) {
    const std::string& word = args.Text(index);
    if (word == "on") return true;
    if (word == "off") return false;
    throw ConsoleError(args.Name() + ": say on or off, not '" + word + "'");
}

// The root panel's banner zone of the running scene, in layout units; null without one.
Json BannerZone() {
    Ads::AdmobBannerOffset* offset = Engine::Runtime::Current().GetWorld().FindObjectOfType<Ads::AdmobBannerOffset>();
    return offset ? Json(offset->Zone()) : Json();
}

// The general fields are filled before the controller is looked up, so they are reported even
// while "controller" is null.
Json AdsState(GameServices& services) {
    const Engine::Runtime& runtime = Engine::Runtime::Current();
    Json state{{"adsDisabled", Ads::AdsStaticData::AdsDisabled()},
               {"timeScale", Engine::Runtime::Current().GetTime().TimeScale()},
               {"bannerZone", BannerZone()},
               {"network", services.Ads().State()}};
    const AdmobController* c = AdmobController::Instance();
    if (!c) {
        state["controller"] = nullptr;
        return state;
    }
    const double now = Engine::Runtime::Current().GetTime().TimeSinceStart();
    // The time of the last ad starts from a sentinel. It is reported as null below, so that a
    // reader does not take the sentinel for a real time.
    const bool everShown = c->LastShowingTime() > AdmobController::NeverShownTime;
    // The parts of the controller can be absent one by one, so each is tested before it is asked.
    // False therefore means either no such part or no ad loaded.
    Json loaded{{"interstitial", c->Interstitials() && c->Interstitials()->HasLoaded(InterstitialType::Interstitial)},
                {"interstitialStart", c->Interstitials() && c->Interstitials()->HasLoaded(InterstitialType::InterstitialStart)},
                {"rewarded", c->Rewarded() && c->Rewarded()->IsLoaded()},
                {"rewardedInterstitial", c->RewardedInterstitials() && c->RewardedInterstitials()->IsLoaded()},
                {"appOpen", c->AppOpen() && c->AppOpen()->IsAdAvailable()},
                {"banner", c->Banner() && c->Banner()->HasBannerView()}};
    // "timeOk" and "blocked" are the controller's own decisions, not worked out again here; the
    // times beside them are there to explain them.
    state["controller"] = {{"initialized", c->IsInitialized()},
                           {"enabled", c->IsEnabled()},
                           {"showing", c->IsShowing()},
                           {"isStartShow", c->IsStartShow},
                           {"loaded", loaded},
                           {"pacing",
                            {{"now", now},
                             {"lastShowingTime", everShown ? Json(c->LastShowingTime()) : Json()},
                             {"timeBetweenAds", c->globalConfig.TimeBetweenAds},
                             {"timeOk", c->CheckAdsTime()},
                             {"blocked", c->IsAdBlocked()}}},
                           {"clickGuard", c->IsWaitingForTwoClicks()},
                           {"rewardedWaiting", c->Rewarded() && c->Rewarded()->IsRequested()},
                           {"bannerHeight", c->AdBannerHeight()},
                           {"masterVolume", c->MasterVolume()}};
    static_cast<void>(runtime);
    return state;
}

// Expects one of the four words that AdsCommand lets through: whatever is not finish, skip or
// close ends as a network failure. The network writes its reason for a refusal into `why`, which
// becomes the error text.
Json EndAd(GameServices& services, const std::string& how) {
    std::string why;
    Platform::HouseAdNetwork& ads = services.Ads();
    const bool done = how == "finish" ? ads.Finish(why) : how == "skip" ? ads.Skip(why) : how == "close" ? ads.Close(why) : ads.Fail("the network broke off the ad", why);
    if (!done) throw ConsoleError("ads " + how + ": " + why);
    return {};
}

Json AdsCommand(GameServices& services, const ConsoleArguments& args) {
    // The wide range only guarantees that the first word exists; each verb then demands its own
    // exact count. "ads finish now" passes here and is refused in its branch.
    args.RequireCount(1, 3);
    const std::string& what = args.Text(0);
    if (what == "fill") {
        args.RequireCount(3, 3);
        Platform::AdFormat format;
        // `format` has no value until the parse succeeds, so it must not be read before this
        // check.
        if (!Platform::TryParseAdFormat(args.Text(1), format))
            throw ConsoleError("ads fill: FORMAT is banner, interstitial, rewarded, rewarded_interstitial or app_open, not '" + args.Text(1) + "'");
        services.Ads().SetFill(format, OnOff(args, 2));
        // The answer is read back from the network rather than echoed from the argument.
        return {{"format", Platform::AdFormatName(format)}, {"fills", services.Ads().Fills(format)}};
    }
    if (what == "banner") {
        args.RequireCount(2, 2);
        AdmobController* controller = AdmobController::Instance();
        // Both tests are needed: the controller may exist before its banner does.
        if (!controller || !controller->Banner()) throw ConsoleError("ads banner: the ads controller has no banner yet");
        controller->Banner()->SetBannerVisible(OnOff(args, 1));
        return {{"visible", controller->Banner()->IsBannerVisible()}};
    }
    if (what == "finish" || what == "skip" || what == "close" || what == "fail") {
        args.RequireCount(1, 1);
        return EndAd(services, what);
    }
    throw ConsoleError("ads: say fill FORMAT on|off, banner on|off, finish, skip, close or fail");
}

Json StoreState(GameServices& services) {
    using Common::BaseLogic::Managers::InAppSystem::ShopManager;
    Json state = services.Store().State();
    // IsAwake comes first so that && skips Instance() while there is no manager. Both fields are
    // then false instead of the state request failing.
    state["shopInitialized"] = ShopManager::IsAwake() && ShopManager::Instance().IsInitialized();
    state["purchaseWaiting"] = ShopManager::IsAwake() && ShopManager::Instance().HasPendingHandler();
    return state;
}

Json StoreCommand(GameServices& services, const ConsoleArguments& args) {
    args.RequireCount(1, 2);
    const std::string& what = args.Text(0);
    if (what == "answer") {
        args.RequireCount(2, 2);
        const std::string& answer = args.Text(1);
        using Answer = Platform::TestStore::SheetAnswer;
        // Left unset on purpose of the chain below: each branch either assigns it or throws.
        Answer a;
        if (answer == "buy") a = Answer::Buy;
        else if (answer == "cancel") a = Answer::Cancel;
        else if (answer == "fail") a = Answer::Fail;
        else throw ConsoleError("store answer: say buy, cancel or fail, not '" + answer + "'");
        // A false result means there was no open sheet to answer.
        if (!services.Store().Answer(a)) throw ConsoleError("store answer: no purchase sheet is open");
        return {};
    }
    if (what == "buy") {
        // Takes the same path as the home screen's button, then reports whether a sheet is open. A
        // sheet that did not open is reported as false, not as an error.
        Common::BaseLogic::UISystem::MenuScreen::NoAdsButton::BuyNoAds();
        return {{"sheet", services.Store().IsSheetOpen()}};
    }
    if (what == "restore") {
        using Common::BaseLogic::Managers::InAppSystem::ShopManager;
        if (!ShopManager::IsAwake() || !ShopManager::Instance().IsInitialized()) throw ConsoleError("store restore: the store is not ready yet");
        // The empty answer says only that the restore was requested; its outcome is not part of
        // the reply.
        ShopManager::Instance().RestorePurchases();
        return {};
    }
    throw ConsoleError("store: say answer buy|cancel|fail, buy or restore");
}

Json NetworkState(GameServices& services) {
    using InternetConnectionMonitoring::InternetConnectionMonitor;
    const InternetConnectionMonitor* monitor = InternetConnectionMonitor::Instance();
    using InternetConnectionMonitoring::Scripts::Gui::ConnectingPopup;
    // "online" is the simulated network's setting, while the other fields come from the game's
    // monitor, so the two views can be compared. Without a monitor its state and observers are
    // null and "monitorRunning" is false.
    return {{"online", services.Network().Online()},
            {"state", monitor ? Json(InternetConnectionMonitoring::ConnectionStateName(monitor->GetConnectionState())) : Json()},
            {"observers", monitor ? Json(monitor->ObserverCount()) : Json()},
            {"monitorRunning", monitor && monitor->IsMonitorRunning()}};
}

Json ReviewState(GameServices& services) {
    using Common::BaseLogic::Managers::RateUsManager;
    Json state = services.Review().State();
    // Without an awake manager the "rateUs" key is left out altogether, not set to null.
    if (RateUsManager::IsAwake()) {
        const RateUsManager& rate = RateUsManager::Instance();
        // "dueInSec" is last showing plus interval minus now, and is not clamped. With 100, 300
        // and 250 it gives 150 seconds to go; at 450 it gives -50, meaning overdue.
        state["rateUs"] = {{"intervalSec", rate.CurrentInterval()},
                           {"dueInSec", rate.LastShowingTime() + rate.CurrentInterval() - Engine::Runtime::Current().GetTime().TimeSinceStart()},
                           {"displayInSession", rate.IsDisplayInSession}};
    }
    return state;
}

}  // namespace

void RegisterAdsConsoleCommands(AutomationConsole& console, GameServices& services) {
    console.AddStateProvider("ads", [&services] { return AdsState(services); });
    console.AddStateProvider("store", [&services] { return StoreState(services); });
    console.AddStateProvider("network", [&services] { return NetworkState(services); });
    console.AddStateProvider("review", [&services] { return ReviewState(services); });
    console.AddCommand("ads", [&services](const ConsoleArguments& args) { return AdsCommand(services, args); });
    console.AddCommand("adstest", [](const ConsoleArguments& args) -> Json {
        args.RequireCount(1, 1);
        // A false result is answered with the list of operations, joined by commas with none
        // before the first name.
        if (!Ads::TestAdmobController::Run(args.Text(0))) {
            std::string names;
            for (const std::string& name : Ads::TestAdmobController::Operations()) names += (names.empty() ? "" : ", ") + name;
            throw ConsoleError("adstest: the operations are " + names);
        }
        return {};
    });
    console.AddCommand("store", [&services](const ConsoleArguments& args) { return StoreCommand(services, args); });
    console.AddCommand("net", [&services](const ConsoleArguments& args) -> Json {
        args.RequireCount(1, 1);
        services.Network().SetOnline(OnOff(args, 0));
        return {{"online", services.Network().Online()}};
    });
    console.AddCommand("review", [&services](const ConsoleArguments& args) -> Json {
        args.RequireCount(1, 2);
        // Checked before the words are, so without a card even a misspelt command reports the
        // missing card.
        if (!services.Review().IsCardShown()) throw ConsoleError("review: no review card is shown");
        // Dismissal is sent as 0, which cannot clash with a rating because those are limited to 1
        // to 5. "review rate" without a number falls through to the usage message.
        if (args.Text(0) == "dismiss") services.Review().Answer(0);
        else if (args.Text(0) == "rate" && args.Count() == 2) services.Review().Answer(static_cast<int>(args.Integer(1, 1, 5)));
        else throw ConsoleError("review: say rate 1..5 or dismiss");
        return {};
    });
}

}  // namespace App
