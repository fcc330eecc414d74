/*
 * Drives the connection monitor against a simulated network whose online flag and ping delay the
 * tests set, then steps game time and reads what callbacks, observers and the captured log
 * received. The fixture installs that network before a test makes its monitor and takes it out
 * again afterwards. Nothing is answered by waiting in real time: a check or a cooldown only moves
 * on while the run is stepped. The rate-us test needs no network and steps its own run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/services/RateUsManager.h"
#include "game/services/connection/IInternetConnectionObserver.h"
#include "game/services/connection/InternetConnectionMonitor.h"
#include "platform/network/SimulatedReachabilityService.h"
#include "tests/support/GameRun.h"

// The connection monitor's forced check and observers, and the rate-us interval, on game time.

namespace {

using InternetConnectionMonitoring::ConnectionState;
using InternetConnectionMonitoring::InternetConnectionMonitor;
using InternetConnectionMonitoring::InternetConnectionMonitorConfig;

// Matches the text anywhere in a line, not only at its start, and counts a line once however often
// it holds the text.
int CountLogged(const std::string& prefix) {
    int n = 0;
    for (const auto& line : Engine::Log::Captured())
        if (line.text.find(prefix) != std::string::npos) ++n;
    return n;
}

// Writes its id into a list shared by the observers of a test, so the list shows who was told and
// in which order. The list is held by reference and must outlive the observer.
struct Observer : InternetConnectionMonitoring::IInternetConnectionObserver {
    Observer(std::vector<int>& heard, int id) : heard(heard), id(id) {}
    void OnInternetConnected() override { heard.push_back(id); }
    std::vector<int>& heard;
    int id;
};

class ConnectionMonitorTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so whatever the setup of run logged is cleared
    // before the test begins.
    ConnectionMonitorTest() {
        Platform::IReachabilityService::Install(&network);
        Engine::Log::ClearCaptured();
    }
    // Runs before the members are destroyed, so the installed pointer is withdrawn while the
    // network still exists.
    ~ConnectionMonitorTest() override { Platform::IReachabilityService::Install(nullptr); }
    InternetConnectionMonitor& Monitor() { return InternetConnectionMonitor::Create(InternetConnectionMonitorConfig{}); }

    Platform::SimulatedReachabilityService network{0.1};
    Tests::GameRun run;
    std::vector<ConnectionState> results;
};

TEST_F(ConnectionMonitorTest, AForcedCheckAnswersOnceOfflineAndOncePerTimedOutPing) {
    struct Case {
        const char* what;
        bool online;
        double latencySec;
        size_t answers;
        ConnectionState last;
        const char* logged;
        int times;
    };
    // Online with pings slower than the 2 s they may take: five tries, five answers.
    for (const Case c : {Case{"offline", false, 0.1, 1, ConnectionState::Disconnected, "CONNECTION IS NOT REACHABLE", 1},
                         Case{"pings time out", true, 5.0, 5, ConnectionState::Disconnected, "FORCE CHECK COMPLETE. RESULT: Disconnected", 5},
                         Case{"online", true, 0.1, 1, ConnectionState::Connected, "PING DONE, STATE: CONNECTED", 1}}) {
        SCOPED_TRACE(c.what);
        network.SetOnline(c.online);
        network.SetPingLatencySec(c.latencySec);
        results.clear();
        Engine::Log::ClearCaptured();
        Monitor().ForceConnectionCheck([this](ConnectionState s) { results.push_back(s); });
        // Twelve seconds cover the longest case: five tries of 2 s each take 10 s.
        run.StepSeconds(12.0);
        // Has to stop the test on a wrong count, because back() on an empty list is undefined.
        ASSERT_EQ(results.size(), c.answers);
        EXPECT_EQ(results.back(), c.last);
        EXPECT_EQ(CountLogged(c.logged), c.times);
    }
}

TEST_F(ConnectionMonitorTest, ObserversHearTheConnectionInOrderAndOnceEach) {
    std::vector<int> heard;
    Observer first(heard, 1), second(heard, 2);
    InternetConnectionMonitor& monitor = Monitor();
    monitor.Subscribe(&first);
    monitor.Subscribe(&second);
    // Subscribing the same observer twice must not tell it twice: the list below would otherwise
    // hold a third entry.
    monitor.Subscribe(&first);
    monitor.ChangeState(ConnectionState::Connected);
    monitor.ChangeState(ConnectionState::Connected);
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "only the change to Connected is told";
    // Going offline adds nothing to the list, but it makes the next Connected a real change, which
    // is told to the one observer left.
    monitor.ChangeState(ConnectionState::Disconnected);
    monitor.Unsubscribe(&second);
    monitor.ChangeState(ConnectionState::Connected);
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 1}));
}

TEST_F(ConnectionMonitorTest, TheContinuousMonitorSeesALostConnectionAndTellsItsReturn) {
    InternetConnectionMonitorConfig config;
    config.useInternetConnectionMonitoring = true;
    config.checkGlobalCooldown = 5.0f;
    InternetConnectionMonitor& monitor = InternetConnectionMonitor::Create(config);
    std::vector<int> heard;
    Observer observer(heard, 7);
    monitor.Subscribe(&observer);
    run.StepSeconds(1.0);
    EXPECT_EQ(heard.size(), 1u);
    network.SetOnline(false);
    // Six seconds are longer than the 5 s cooldown, so at least one check falls after the network
    // went down; the same holds for the return below.
    run.StepSeconds(6.0);
    EXPECT_EQ(monitor.GetConnectionState(), ConnectionState::Disconnected);
    network.SetOnline(true);
    run.StepSeconds(6.0);
    EXPECT_EQ(heard.size(), 2u) << "the return is told again";
}

// After 30 s the log names 30 s still to wait, so the first interval is 60 s. The 60 s stepped at
// time scale 0 count for nothing, and the last 31 s bring game time to 61 s, just past the
// interval.
TEST(RateUsManagerTest, TheIntervalRunsOnGameTimeAndSaysHowLongItWaits) {
    Tests::GameRun run;
    auto& rate = Common::BaseLogic::Managers::RateUsManager::Instance();
    rate.Init(true);
    run.StepSeconds(30.0);
    Engine::Log::ClearCaptured();
    EXPECT_FALSE(rate.CheckShowTime());
    EXPECT_EQ(CountLogged("WAITING RATE US FOR: 30 seconds"), 1);
    run.Rt().GetTime().SetTimeScale(0.0f);
    run.StepSeconds(60.0);
    EXPECT_FALSE(rate.CheckShowTime()) << "a paused game waits";
    run.Rt().GetTime().SetTimeScale(1.0f);
    run.StepSeconds(31.0);
    EXPECT_TRUE(rate.CheckShowTime());
    rate.Init(false);
    EXPECT_DOUBLE_EQ(rate.CurrentInterval(), 240.0) << "after a prompt was recorded";
}

}  // namespace
