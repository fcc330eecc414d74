#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ConsoleProcess.h"
#include "tests/support/PopboardProcess.h"
#include "tests/support/ScratchFolder.h"

// Advertising, the no-ads purchase, the review prompt and the connection monitor, played through
// the real game headless as QA would: the console's `ads`, `store`, `net` and `review` commands
// stand for the player, the ad network, the store and the device.

namespace {

using Json = nlohmann::json;

// One data folder the game is started on, one run after another (a launch, a quit, a launch).
class AdsGame {
public:
    explicit AdsGame(const std::string& tag) : _folder(tag) {}

    void Launch() {
        _process = std::make_unique<Tests::ConsoleProcess>("--headless --seed 3 --now 2026-12-22T10:00:00 --data-dir '" + _folder.File("data") + "'",
                                                           "env ASAN_OPTIONS=detect_leaks=0", _folder.File("stderr.txt"));
    }
    void Quit() {
        if (_process) EXPECT_EQ(_process->Finish(), 0) << _process->ErrorTail();
        _process.reset();
    }
    std::string DataFile(const std::string& name) const { return _folder.File("data") + "/" + name; }

    Json Send(const std::string& line) {
        Json answer = _process->Send(line);
        EXPECT_FALSE(answer.is_null()) << "popboard gave no answer to '" << line << "'\n" << _process->ErrorTail();
        return answer.is_null() ? Json::object() : answer;
    }
    // A command that must be carried out.
    Json Do(const std::string& line) {
        Json answer = Send(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    // The toasts are the console's history since the last `state`: kept here for the whole run.
    Json State() {
        Json state = Send("state");
        for (const Json& toast : state.value("toasts", Json::array())) _toasts.push_back(toast.get<std::string>());
        return state;
    }
    size_t ToastCount() const { return _toasts.size(); }

    // Runs a tenth of a second at a time until `done` holds for the state; false after maxSec.
    bool WaitFor(const std::function<bool(const Json&)>& done, double maxSec) {
        for (double waited = 0; waited <= maxSec; waited += 0.1) {
            if (done(State())) return true;
            Send("frames 6");
        }
        return false;
    }
    static bool Shows(const Json& state, const std::string& screen) {
        for (const Json& s : state.value("screens", Json::array()))
            if (s == screen) return true;
        return false;
    }
    static Json Showing(const Json& state) { return state["ads"]["network"]["showing"]; }

    // The consent window on a new player's first launch.
    void AcceptPolicy() {
        Do("frames 30");
        Do("tap PolicyView/okButton");
    }
    // Presses the face toward the player until the win screen shows.
    bool PlayLevelToWin() {
        for (int round = 0; round < 40; ++round) {
            if (Shows(State(), "ScreenWin")) return true;
            for (const Json& bubble : Send("bubbles").value("bubbles", Json::array()))
                if (bubble.value("face", "") == "up" && bubble.value("canPop", false) && bubble.value("onCanvas", false))
                    Send("press " + std::to_string(bubble["index"].get<int>()));
            Send("wait 0.5");
        }
        return WaitFor([](const Json& s) { return Shows(s, "ScreenWin"); }, 4.0);
    }
    // The win screen, its buttons come in.
    bool WinLevel() { return PlayLevelToWin() && Ready("ScreenWin/nextLevelButton") && Ready("ScreenWin/doubleRewardMoneyButton"); }
    // Runs frames until the control is active and takes presses; false after maxSec.
    // (It has come to rest: the menu's buttons slide in.)
    bool Ready(const std::string& path, double maxSec = 6.0) {
        Json previous;
        for (double waited = 0; waited <= maxSec; waited += 0.1) {
            const Json found = Send("find " + path);
            const bool usable = found.value("ok", false) && found.value("active", false) && found.value("interactable", false) && found.value("alpha", 0.0) > 0.99;
            if (usable && SameCentre(found["rect"], previous)) return true;
            previous = usable ? found["rect"] : Json();
            Send("frames 6");
        }
        return false;
    }
    // Within a pixel or two: a pulse about the centre is rest.
    static bool SameCentre(const Json& a, const Json& b) {
        if (!a.is_array() || !b.is_array() || a.size() != 4 || b.size() != 4) return false;
        auto centre = [](const Json& r, int i) { return r[i].get<double>() + r[i + 2].get<double>() / 2; };
        return std::abs(centre(a, 0) - centre(b, 0)) < 2 && std::abs(centre(a, 1) - centre(b, 1)) < 2;
    }
    // Taps a control once it takes presses.
    void TapWhenReady(const std::string& path) {
        EXPECT_TRUE(Ready(path)) << path << " never took presses";
        Do("tap " + path);
    }
    int64_t Money() { return State()["data"]["PlayerData"]["Money"].get<int64_t>(); }

    // After a later launch's loading: the start-up interstitial (when one shows) closed once its
    // close button is there, and the menu up.
    // The menu with nothing over it: an interstitial is closed once its close button shows, and
    // the daily quests that open before the menu (a new player's first, a completed quest) are
    // closed collecting nothing.
    bool SettleInMenu() {
        const bool adOrMenu = WaitFor([](const Json& s) {
            return !Showing(s).is_null() || Shows(s, "ScreenMenu") || Shows(s, "PopupDailyQuest");
        }, 14.0);
        for (int step = 0; adOrMenu && step < 40; ++step) {
            const Json state = State();
            if (Shows(state, "ScreenFakeLoading") && Showing(state).is_null()) {
                Send("wait 0.25");  // the popup may show under the loading screen's last moments
            } else if (!Showing(state).is_null()) {
                Send("wait 3.1");
                Do("ads close");
            } else if (Shows(state, "PopupDailyQuest")) {
                Do("tap PopupDailyQuest/closeButton");
                Send("wait 0.8");
            } else {
                break;
            }
        }
        return adOrMenu && WaitFor([](const Json& s) { return Shows(s, "ScreenMenu") && !Shows(s, "PopupDailyQuest") && Showing(s).is_null(); }, 6.0);
    }
    // A finger down and up at a point where the menu has nothing to press.
    void PressEmptySpot() {
        Do("down 40 700");
        Do("frames 2");
        Do("up 40 700");
        Do("frames 2");
    }

private:
    Tests::ScratchFolder _folder;
    std::unique_ptr<Tests::ConsoleProcess> _process;
    std::vector<std::string> _toasts;
};

// A player's first launch ever: the policy, the first level won and paid, the menu of level 2
// (after the interstitial of its loading screen); then the game is quit.
void FirstLaunch(AdsGame& game) {
    game.Launch();
    game.AcceptPolicy();
    EXPECT_TRUE(game.WinLevel());
    game.TapWhenReady("ScreenWin/nextLevelButton");
    EXPECT_TRUE(game.SettleInMenu());
    game.Quit();
}

}  // namespace

TEST(AdsScenario, TheStartUpInterstitialComesOncePerRunFromTheSecondLaunchOn) {
    ASSERT_TRUE(Tests::PopboardExists()) << "build the popboard executable first: " << Tests::PopboardPath();
    AdsGame game("ads-startup");
    game.Launch();
    game.AcceptPolicy();
    bool everShown = false;
    ASSERT_TRUE(game.WaitFor(
        [&](const Json& s) {
            everShown = everShown || !AdsGame::Showing(s).is_null();
            return s.value("gameState", "") == "Game";
        },
        8.0));
    Json first = game.State();
    EXPECT_FALSE(everShown) << "no ad on the first launch ever";
    EXPECT_EQ(first["prefs"]["IS_FIRST_MENU"], 1);
    EXPECT_TRUE(first["ads"]["controller"]["isStartShow"].get<bool>());
    game.Quit();

    game.Launch();
    // The loading screen waits 3.5 times its 2 s for the start-up ad, which loads in 1 s.
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return AdsGame::Shows(s, "ScreenFakeLoading"); }, 3.0));
    const double loadingFrom = game.State()["time"].get<double>();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return !AdsGame::Showing(s).is_null(); }, 10.0));
    Json shown = game.State();
    EXPECT_EQ(AdsGame::Showing(shown)["format"], "interstitial");
    EXPECT_NEAR(shown["time"].get<double>() - loadingFrom, 7.0, 0.3) << "3.5 x 2 s of loading";
    EXPECT_EQ(shown["ads"]["timeScale"], 0.0) << "the game stands still under the ad";
    EXPECT_EQ(shown["ads"]["controller"]["masterVolume"], 0.0) << "and is silent";
    EXPECT_FALSE(game.Send("ads close").value("ok", true)) << "the close button shows after 3 s";
    game.Do("wait 3.1");
    game.Do("ads close");
    Json closed = game.State();  // no frame in between
    EXPECT_EQ(closed["ads"]["timeScale"], 1.0) << "running again in the frame the ad closed";
    EXPECT_EQ(closed["ads"]["controller"]["masterVolume"], 1.0) << "and audible";
    EXPECT_FALSE(closed["ads"]["controller"]["loaded"]["interstitialStart"].get<bool>()) << "the start-up unit is used up for the run";

    // The next loading of this run asks for an ordinary interstitial, never the start-up one.
    ASSERT_TRUE(game.WinLevel());
    game.TapWhenReady("ScreenWin/nextLevelButton");
    ASSERT_TRUE(game.SettleInMenu());
    EXPECT_TRUE(AdsGame::Showing(game.State()).is_null()) << "within 20 s of the last ad the pacing holds the interstitial back";
    game.Quit();
}

TEST(AdsScenario, PacingAndTheClickGuardHoldBackNonRewardedAdsButNeverARewardedOne) {
    AdsGame game("ads-pacing");
    FirstLaunch(game);
    game.Launch();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return !AdsGame::Showing(s).is_null(); }, 12.0)) << "the start-up interstitial";
    game.Do("wait 3.1");
    game.Do("ads close");
    // A rewarded video right after an ad: never blocked.
    game.Do("adstest show_reward");
    Json state = game.State();
    EXPECT_EQ(AdsGame::Showing(state)["format"], "rewarded");
    game.Do("ads skip");
    game.Do("frames 2");

    struct Step {
        const char* what;
        double waitSec;
        int presses;
        bool shows;
    };
    // From the last ad: the game clock must pass 20 s and the player must press twice, in any order.
    const Step steps[] = {{"21 s, no press", 21.0, 0, false},  {"21 s and one press", 0.0, 1, false}, {"21 s and a second press", 0.0, 1, true},
                          {"then two presses and 10 s", 10.0, 2, false}, {"then 21 s", 11.0, 0, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        game.Do("wait " + std::to_string(step.waitSec));
        for (int i = 0; i < step.presses; ++i) game.PressEmptySpot();
        game.Do("adstest show_ads");
        state = game.State();
        EXPECT_EQ(!AdsGame::Showing(state).is_null(), step.shows) << state["ads"]["controller"]["pacing"].dump();
        if (!step.shows) continue;
        game.Do("wait 3.1");
        game.Do("ads close");
    }
    game.Quit();
}

TEST(AdsScenario, TheDoubledRewardIsPaidOnceForAWatchedVideoAndNeverForASkippedOrFailedOne) {
    AdsGame game("ads-reward");
    FirstLaunch(game);
    struct Case {
        const char* what;
        const char* before;  // sent before Multiply
        const char* end;     // how the video ends; empty: it never starts
        bool doubled;
    };
    for (const Case c : {Case{"watched to its end", "", "finish", true}, Case{"closed before its end", "", "skip", false},
                         Case{"broken off by the network", "", "fail", false}, Case{"no video to show", "ads fill rewarded off", "", false}}) {
        SCOPED_TRACE(c.what);
        game.Launch();
        if (*c.before) game.Do(c.before);
        ASSERT_TRUE(game.SettleInMenu());
        game.TapWhenReady("ScreenMenu/playButton");
        const int64_t before = game.Money();
        ASSERT_TRUE(game.WinLevel());
        const size_t toastsBefore = game.ToastCount();
        const int64_t reward = game.State()["data"]["PlayerData"]["PendingLevelReward"].get<int64_t>();
        ASSERT_GT(reward, 0);
        game.TapWhenReady("ScreenWin/doubleRewardMoneyButton");
        game.Do("frames 2");
        Json state = game.State();
        if (*c.end) {
            ASSERT_EQ(AdsGame::Showing(state)["format"], "rewarded");
            EXPECT_EQ(state["ads"]["timeScale"], 0.0);
            if (std::string(c.end) == "finish") game.Do("wait 10.1");
            game.Do(std::string("ads ") + c.end);
            state = game.State();
            EXPECT_EQ(state["ads"]["timeScale"], 1.0) << "every way out leaves the game running";
            EXPECT_EQ(state["ads"]["controller"]["masterVolume"], 1.0) << "and audible";
        }
        game.Do("wait 1");
        if (!c.doubled) {
            EXPECT_EQ(game.Money(), before) << "nothing paid for a video not watched";
            game.State();
            EXPECT_EQ(game.ToastCount(), toastsBefore + 1) << "the player is told, once";
            game.TapWhenReady("ScreenWin/nextLevelButton");
        }
        ASSERT_TRUE(game.SettleInMenu());
        game.Do("wait 2");
        // The bar's zone decides the multiplier; a watched video pays at least twice the reward.
        const int64_t paid = game.Money() - before;
        if (c.doubled) EXPECT_GE(paid, 2 * reward);
        else EXPECT_EQ(paid, reward);
        EXPECT_EQ(game.State()["data"]["PlayerData"]["PendingLevelReward"], 0) << "paid once, nothing left to pay";
        game.Quit();
    }
}

TEST(AdsScenario, TheBannerZoneIsReservedBeforeAndWithTheBannerAndGoesWithTheNoAdsPurchase) {
    AdsGame game("ads-banner");
    game.Launch();
    game.Do("ads fill banner off");
    game.AcceptPolicy();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s.value("gameState", "") == "Game"; }, 8.0));
    Json state = game.State();
    EXPECT_EQ(state["ads"]["network"]["banner"]["id"], 0) << "no banner filled";
    EXPECT_NEAR(state["ads"]["bannerZone"].get<double>(), 115.0, 0.01) << "the default zone: 50 dp at 320 dpi, times 1.15";
    game.Quit();

    game.Launch();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["ads"]["network"]["banner"]["id"] != 0; }, 10.0));
    state = game.State();
    EXPECT_NEAR(state["ads"]["bannerZone"].get<double>(), 1.15 * state["ads"]["network"]["banner"]["heightPx"].get<double>(), 0.01);
    if (!AdsGame::Showing(state).is_null()) {
        game.Do("wait 3.1");
        game.Do("ads close");
    }
    game.Do("store buy");
    EXPECT_EQ(game.State()["store"]["sheet"], "popboard.noads");
    game.Do("store answer buy");
    game.Do("frames 3");
    state = game.State();
    EXPECT_EQ(state["ads"]["bannerZone"], 0.0);
    EXPECT_EQ(state["ads"]["network"]["banner"]["id"], 0) << "the banner is gone";
    EXPECT_FALSE(state["ads"]["controller"]["enabled"].get<bool>());
    EXPECT_TRUE(state["data"]["PlayerData"]["adsDisabled"].get<bool>());
    game.Quit();
}

TEST(AdsScenario, PurchasesThatAreCancelledFailOrSucceedAndARestoreAfterTheSaveIsGone) {
    AdsGame game("ads-store");
    FirstLaunch(game);
    game.Launch();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["store"].value("shopInitialized", false); }, 5.0));
    struct Case {
        const char* answer;
        bool toast;
    };
    for (const Case c : {Case{"cancel", false}, Case{"fail", true}}) {
        SCOPED_TRACE(c.answer);
        game.State();  // drains the toasts
        game.Do("store buy");
        game.Do(std::string("store answer ") + c.answer);
        game.Do("frames 3");
        Json state = game.State();
        EXPECT_FALSE(state["data"]["PlayerData"]["adsDisabled"].get<bool>());
        EXPECT_EQ(!state["toasts"].empty(), c.toast) << "a cancel is the player's own choice: no toast";
        EXPECT_FALSE(state["store"]["purchaseWaiting"].get<bool>()) << "the handler was answered";
    }
    EXPECT_FALSE(game.Send("store answer buy").value("ok", true)) << "no sheet is open";
    game.Do("store buy");
    game.Do("store answer buy");
    game.Do("frames 3");
    Json state = game.State();
    EXPECT_TRUE(state["data"]["PlayerData"]["adsDisabled"].get<bool>());
    EXPECT_EQ(state["store"]["owned"], Json::array({"popboard.noads"}));
    // Ads off: no interstitial, rewarded videos still play.
    game.Do("wait 25");
    game.PressEmptySpot();
    game.PressEmptySpot();
    game.Do("adstest show_ads");
    EXPECT_TRUE(AdsGame::Showing(game.State()).is_null()) << "no interstitial once ads are disabled";
    game.Do("adstest show_reward");
    EXPECT_EQ(AdsGame::Showing(game.State())["format"], "rewarded") << "rewarded videos stay";
    game.Do("ads skip");
    game.Quit();

    // The save is lost; the store still knows what it sold.
    std::remove(game.DataFile("MainProfile.json").c_str());
    std::remove(game.DataFile("MainProfile.json.bak").c_str());
    game.Launch();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["store"].value("shopInitialized", false) && s["data"].is_object(); }, 5.0));
    EXPECT_FALSE(game.State()["data"]["PlayerData"]["adsDisabled"].get<bool>()) << "a fresh profile";
    game.Do("store restore");
    game.Do("frames 3");
    state = game.State();
    EXPECT_TRUE(state["data"]["PlayerData"]["adsDisabled"].get<bool>()) << "restored";
    EXPECT_EQ(state["ads"]["bannerZone"], 0.0);
    game.Quit();
}

TEST(AdsScenario, TheRateCardComesAfterItsIntervalOncePerRunAndIsRecorded) {
    AdsGame game("ads-rate");
    game.Launch();
    game.AcceptPolicy();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s.value("gameState", "") == "Game"; }, 8.0));
    EXPECT_NEAR(game.State()["review"]["rateUs"]["intervalSec"].get<double>(), 60.0, 1e-6) << "no prompt was ever shown";
    // Won before the minute is up: the level's end asks for nothing.
    ASSERT_TRUE(game.WinLevel());
    EXPECT_FALSE(game.State()["review"]["cardShown"].get<bool>());
    game.TapWhenReady("ScreenWin/nextLevelButton");
    ASSERT_TRUE(game.SettleInMenu());
    game.Do("wait 60");
    // The next loading screen, after the minute: the card.
    game.TapWhenReady("ScreenMenu/playButton");
    ASSERT_TRUE(game.WinLevel());
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["review"].value("cardShown", false); }, 2.0)) << "the end of a level asks when due";
    game.Do("review rate 5");
    Json state = game.State();
    EXPECT_EQ(state["review"]["lastRating"], 5);
    EXPECT_TRUE(state["data"]["TimeShowRateUse"].get<bool>());
    EXPECT_TRUE(state["review"]["rateUs"]["displayInSession"].get<bool>());
    EXPECT_NEAR(state["review"]["rateUs"]["intervalSec"].get<double>(), 240.0, 1e-6);
    game.TapWhenReady("ScreenWin/nextLevelButton");
    ASSERT_TRUE(game.SettleInMenu());
    game.Do("wait 250");
    game.TapWhenReady("ScreenMenu/playButton");
    ASSERT_TRUE(game.WinLevel());
    EXPECT_FALSE(game.State()["review"]["cardShown"].get<bool>()) << "once per run";
    game.Quit();
}

TEST(AdsScenario, AdsStartOnlyOnceTheMonitorSeesTheConnectionAndEveryFormatReloadsThen) {
    AdsGame game("ads-network");
    game.Launch();
    game.Do("net off");
    game.AcceptPolicy();
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s.value("gameState", "") == "Game"; }, 8.0));
    game.Do("wait 3");
    Json state = game.State();
    EXPECT_EQ(state["network"]["state"], "Disconnected");
    EXPECT_FALSE(state["ads"]["controller"]["initialized"].get<bool>()) << "no connection, no ads";
    EXPECT_EQ(state["ads"]["network"]["pendingLoads"], 0);
    game.Do("net on");
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["network"]["state"] == "Connected"; }, 12.0)) << "the monitor's next cycle";
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["ads"]["controller"]["loaded"].value("rewarded", false); }, 3.0));
    state = game.State();
    EXPECT_TRUE(state["ads"]["controller"]["initialized"].get<bool>());
    EXPECT_TRUE(state["ads"]["controller"]["loaded"]["interstitial"].get<bool>());
    EXPECT_NE(state["ads"]["network"]["banner"]["id"], 0);

    // Lost and back again: the formats hear of it and load what they lack. The interstitial unit
    // loads again only after a close or a reconnection, so its gap shows the notification.
    game.Do("ads fill interstitial off");
    game.Do("wait 21");
    game.PressEmptySpot();
    game.PressEmptySpot();
    game.Do("adstest show_ads");
    ASSERT_EQ(AdsGame::Showing(game.State())["format"], "interstitial");
    game.Do("wait 3.1");
    game.Do("ads close");
    game.Do("wait 1.5");
    EXPECT_FALSE(game.State()["ads"]["controller"]["loaded"]["interstitial"].get<bool>()) << "its reload found no fill";
    game.Do("ads fill interstitial on");
    game.Do("net off");
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["network"]["state"] == "Disconnected"; }, 12.0));
    game.Do("wait 3");
    EXPECT_FALSE(game.State()["ads"]["controller"]["loaded"]["interstitial"].get<bool>()) << "nothing asks while offline";
    game.Do("net on");
    ASSERT_TRUE(game.WaitFor([](const Json& s) { return s["network"]["state"] == "Connected"; }, 12.0));
    EXPECT_TRUE(game.WaitFor([](const Json& s) { return s["ads"]["controller"]["loaded"].value("interstitial", false); }, 3.0))
        << "the reconnection reloaded it";
    game.Quit();
}
