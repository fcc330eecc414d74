/*
 * Plays rewarded videos and interstitials against an in-process ad network and steps a game run by
 * hand, so that an ad's whole life fits in one test. The fixture installs the network, creates the
 * controller and lets the first ads load. A test then asks for an ad through the controller or
 * through RewardedVideo, moves time on, ends the ad through the network, and reads the callbacks,
 * time scale and volume. The installed service, the RewardedVideo provider, the static ads data
 * and the captured log are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/core/World.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdmobInterstitialController.h"
#include "game/ads/AdmobRewardedAds.h"
#include "game/ads/AdsStaticData.h"
#include "game/ads/TestDevices.h"
#include "game/ads/configs/AdsGlobalConfig.h"
#include "game/ads/configs/BannerConfig.h"
#include "game/scenes/SceneScreens.h"
#include "game/services/RewardedVideo.h"
#include "game/ui/framework/GUIController.h"
#include "game/ui/framework/GUIScreen.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "platform/ads/HouseAdNetwork.h"
#include "tests/support/GameRun.h"

// The ads controller on the house network without a scene: the ways a video or an ad can end,
// checked for the one result each request gets and for the game left running and audible.

namespace {

using Ads::AdmobController;
using Ads::InterstitialType;
using Common::BaseLogic::Managers::AdsSystem::RewardedVideo;
using InternetConnectionMonitoring::InternetConnectionMonitor;

// Matches whole lines, not parts of them, among the lines captured since the last ClearCaptured. A
// test that wants the log of one call has to clear the capture just before it.
bool Logged(const std::string& text) {
    for (const auto& line : Engine::Log::Captured())
        if (line.text == text) return true;
    return false;
}

// Member order matters here: ads is declared before run, so it is built first and destroyed last,
// and the network outlives the game that uses it.
class AdmobControllerTest : public ::testing::Test {
protected:
    AdmobControllerTest() {
        // The network has to be in place before the controller is created and initialised. Install
        // gets a plain pointer to a member, so the fixture keeps ownership.
        Platform::IAdsService::Install(&ads);
        Engine::Log::ClearCaptured();
        InternetConnectionMonitor::Create({});
        controller = &AdmobController::Create();
        controller->ManualInitialization();
        run.StepSeconds(1.5);  // the connection check, the network's start and the 1 s loads
    }
    ~AdmobControllerTest() override {
        // This runs before the members are destroyed. The provider, the service pointer and the
        // ads data are process-wide, and without the reset the next test would start with a
        // pointer to a dead network or with ads still disabled.
        RewardedVideo::SetProvider({});
        Platform::IAdsService::Install(nullptr);
        Ads::AdsStaticData::ResetForNewRun();
    }

    float TimeScale() { return run.Rt().GetTime().TimeScale(); }
    // Time and sound are checked together, because a running video holds both at 0 and a path that
    // gives back just one of them would leave the game frozen or silent. It reads the controller,
    // so it must not be called once that is destroyed.
    bool Running() { return TimeScale() == 1.0f && controller->MasterVolume() == 1.0f; }

    // Counters instead of flags, so that a callback that fires twice shows up as a Total of 2.
    struct Results {
        int success = 0, failed = 0, skipped = 0;
        int Total() const { return success + failed + skipped; }
    };
    // The three callbacks keep a reference to results, so it must live until the request has been
    // answered.
    void AskThroughSeam(Results& results) {
        RewardedVideo::Show([&results] { ++results.success; }, [&results] { ++results.failed; }, [&results] { ++results.skipped; });
    }

    Platform::HouseAdNetwork ads{Platform::HouseAdConfig{}};
    Tests::GameRun run;
    AdmobController* controller = nullptr;
    std::string why;
};

// Three videos run one after another on the same controller, so this also shows that a failed or
// skipped video does not stop the next one from loading.
TEST_F(AdmobControllerTest, EveryWayAVideoEndsGivesItsOneResultAndLeavesTheGameRunning) {
    ASSERT_TRUE(controller->IsInitialized());
    struct Case {
        const char* how;
        int success, failed, skipped;
    };
    for (const Case c : {Case{"watched", 1, 0, 0}, Case{"closed early", 0, 0, 1}, Case{"broken off", 0, 1, 0}}) {
        SCOPED_TRACE(c.how);
        run.StepSeconds(2.5);  // the next video loads after the last one closed
        ASSERT_TRUE(controller->Rewarded()->IsLoaded());
        Results results;
        AskThroughSeam(results);
        ASSERT_TRUE(ads.Showing());
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_EQ(controller->MasterVolume(), 0.0f);
        const std::string how = c.how;
        // Watched and closed early end with the same Close call. The time played decides the
        // result: after 10.1 s it counts as success, after 3 s as skipped.
        if (how == "watched") {
            run.StepSeconds(10.1);
            ASSERT_TRUE(ads.Close(why)) << why;
        } else if (how == "closed early") {
            run.StepSeconds(3.0);
            ASSERT_TRUE(ads.Close(why)) << why;
        } else {
            ASSERT_TRUE(ads.Fail("broken", why)) << why;
        }
        // Checked before any further step, so the ending call itself must restore time and sound.
        // The result callbacks may arrive on a later frame, which is why three steps come before
        // the counters are read.
        EXPECT_TRUE(Running()) << "running and audible in the frame the video ended";
        run.Step(3);
        EXPECT_EQ(results.success, c.success);
        EXPECT_EQ(results.failed, c.failed);
        EXPECT_EQ(results.skipped, c.skipped);
        run.StepSeconds(3.0);
        EXPECT_EQ(results.Total(), 1) << "one result, also frames later";
    }
}

// The request is made in one scene and answered in another, so both the controller and the waiting
// callbacks have to survive the replacement of the world's objects.
TEST_F(AdmobControllerTest, AVideoThatClosesAfterASceneChangePaysOnce) {
    Results results;
    AskThroughSeam(results);
    ASSERT_TRUE(ads.Showing());
    run.Rt().Scenes().Register("other", [](Engine::World& world) { world.CreateObject("Scenery"); });
    run.Rt().Scenes().LoadScene("other");
    run.Step(3);  // the scene under the video is replaced; the video plays on
    ASSERT_TRUE(ads.Showing());
    run.StepSeconds(10.1);
    ASSERT_TRUE(ads.Close(why));
    run.Step(3);
    EXPECT_EQ(results.success, 1);
    EXPECT_EQ(results.Total(), 1);
    EXPECT_TRUE(Running());
}

TEST_F(AdmobControllerTest, ASecondRequestWhileOneWaitsIsIgnoredDirectlyAndAnsweredFailedThroughTheSeam) {
    int first = 0, second = 0;
    // Both handlers of this request raise the same counter, so a value of 1 at the end means
    // exactly one of them was called, whichever it was.
    controller->ShowRewardedVideo({}, [&] { ++first; }, {}, [&] { ++first; });
    controller->ShowRewardedVideo({}, [&] { ++second; }, [&] { ++second; }, [&] { ++second; });
    Results seam;
    AskThroughSeam(seam);
    // No frame has passed since the request, so the refusal must come from within the Show call.
    EXPECT_EQ(seam.failed, 1) << "the seam's callers always hear back";
    ASSERT_TRUE(ads.Skip(why));
    run.Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "ignored, no callback";
}

TEST_F(AdmobControllerTest, NothingElseSetsTheGameRunningUnderAnAd) {
    // 21 s is longer than the default TimeBetweenAds of 20 s, so pacing cannot be what keeps the
    // interstitial away.
    run.StepSeconds(21.0);
    controller->ResetAdBlockFlag();
    controller->ShowInterstitial(InterstitialType::Interstitial);
    ASSERT_TRUE(ads.Showing());
    run.Rt().GetTime().SetTimeScale(1.0f);  // a loading screen's routine does this as it goes
    // The foreign write of 1 stands until the next frame; one step is enough for the controller to
    // put the scale back to 0.
    run.Step();
    EXPECT_EQ(TimeScale(), 0.0f) << "the ad holds the game";
    run.Rt().SetPaused(true);
    run.Step();
    run.Rt().SetPaused(false);
    run.Step();
    EXPECT_EQ(TimeScale(), 0.0f) << "a trip to the background ends no ad";
    run.StepSeconds(3.1);
    ASSERT_TRUE(ads.Close(why)) << why;
    EXPECT_TRUE(Running());
}

TEST_F(AdmobControllerTest, TheDeviceBackReachesNoScreenUnderAnAd) {
    Game::Scenes::SceneScreens::AddCanvas(run.World());
    struct BackCounter : Common::BaseLogic::UISystem::GUIScreen {
        void BackButton() override { ++backs; }
        int backs = 0;
    };
    // Hides the fixture's member of the same name: from here to the end of the test, controller is
    // the GUI controller and not the ads one.
    auto& controller = *run.World().FindObjectOfType<Common::BaseLogic::UISystem::GUIController>();
    Engine::GameObject* object = controller.Owner().CreateUiChild("Counter");
    auto& screen = object->AddComponent<BackCounter>();
    controller.AddCurrentScreen(screen);
    controller.ShowScreen(screen, false);
    run.Step(2);
    Results results;
    AskThroughSeam(results);
    ASSERT_TRUE(ads.Showing());
    run.Rt().Input().EnqueueBack();
    run.Step();
    EXPECT_EQ(screen.backs, 0);
    ASSERT_TRUE(ads.Skip(why));
    run.Rt().Input().EnqueueBack();
    run.Step();
    // The count is 1 and not 2: the press made under the ad was dropped, not kept until the ad had
    // gone.
    EXPECT_EQ(screen.backs, 1) << "back reaches the screen again once the ad is gone";
}

TEST_F(AdmobControllerTest, TheStartUpUnitServesOnceARun) {
    controller->ShowInterstitial(InterstitialType::InterstitialStart);
    ASSERT_TRUE(ads.Showing());
    run.StepSeconds(3.1);
    ASSERT_TRUE(ads.Close(why));
    // The long wait and the flag reset rule out pacing as the reason for the refusal, and the
    // cleared log ties the message below to the second request.
    run.StepSeconds(25.0);
    controller->ResetAdBlockFlag();
    Engine::Log::ClearCaptured();
    controller->ShowInterstitial(InterstitialType::InterstitialStart);
    EXPECT_FALSE(ads.Showing());
    EXPECT_TRUE(Logged("ADS: Start Interstitial is null or not yet loaded."));
}

TEST_F(AdmobControllerTest, DisabledAdsShowNoInterstitialAndRestartOnlyThePacingClockWhileVideosStay) {
    run.StepSeconds(21.0);
    Ads::AdsStaticData::DisableAds();
    EXPECT_FALSE(controller->IsEnabled());
    controller->ShowInterstitial(InterstitialType::Interstitial);
    EXPECT_FALSE(ads.Showing());
    // Blocked although no ad was shown: a refused interstitial still counts for the pacing.
    EXPECT_TRUE(controller->IsAdBlocked()) << "the pacing clock restarted as after an ad";
    EXPECT_TRUE(Running());
    Results results;
    AskThroughSeam(results);
    EXPECT_TRUE(ads.Showing()) << "rewarded videos stay";
    ASSERT_TRUE(ads.Skip(why));
}

TEST_F(AdmobControllerTest, TheControllerGoingAwayUnderAnAdLeavesTheGameRunning) {
    Results results;
    AskThroughSeam(results);
    ASSERT_EQ(TimeScale(), 0.0f);
    // The owner is destroyed with its video still open. From the next step on, the controller
    // pointer dangles, so the check below reads the time scale from the runtime instead of calling
    // Running().
    run.World().Destroy(&controller->Owner());
    run.Step();
    EXPECT_EQ(run.Rt().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(RewardedVideo::HasProvider()) << "the seam fails at once again";
}

TEST(AdsConfigs, DefaultsAndTheTestDevices) {
    const Ads::Configs::AdsGlobalConfig global;
    EXPECT_EQ(global.TimeBetweenAds, 20.0f);
    EXPECT_FALSE(global.InitializeOnStart);
    const Ads::Configs::BannerConfig banner;
    EXPECT_EQ(banner.DefaultBannerDpi, 50.0f);
    EXPECT_FLOAT_EQ(banner.BackHeightMultiplier, 1.15f);
    const auto devices = Ads::TestDevices::GetTestDevices();
    ASSERT_EQ(devices.size(), 13u);
    for (const std::string& id : devices) {
        EXPECT_EQ(id.size(), 32u) << id;
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold.
        for (char ch : id) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(ch))) << id;
    }
    auto another = Ads::TestDevices::GetTestDevices();
    another.clear();
    EXPECT_EQ(Ads::TestDevices::GetTestDevices(), devices) << "a new list on every call";
}

}  // namespace
