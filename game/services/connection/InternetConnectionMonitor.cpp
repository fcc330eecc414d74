/*
 * Finds out whether the network can be reached by sending pings, and tells observers when the
 * connection comes up. PingOnce makes a single try; StartForceCheck and the endless Monitor loop
 * both repeat it up to maxTryCount times and pass their finding to ChangeState, the one place that
 * writes the state and calls observers. A forced check can run beside the loop, and the two then
 * share that state. The current monitor is kept in a static handle that Awake sets and OnDestroy
 * clears.
 */
#include "game/services/connection/InternetConnectionMonitor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/services/connection/IInternetConnectionObserver.h"
#include "game/util/DebugLogger.h"
#include "platform/network/IReachabilityService.h"

namespace InternetConnectionMonitoring {

namespace {
Engine::Handle<InternetConnectionMonitor>& Stored() {
    static Engine::Handle<InternetConnectionMonitor> stored;
    return stored;
}
constexpr Engine::Color LogRed{1.0f, 0.2f, 0.2f, 1.0f};
}  // namespace

InternetConnectionMonitor* InternetConnectionMonitor::Instance() {
    InternetConnectionMonitor* known = Stored().Get();
    // The stored monitor counts only within the current runtime's world; one left from another
    // world is treated as none.
    if (!known || !Engine::Runtime::HasCurrent() || &known->GetWorld() != &Engine::Runtime::Current().GetWorld()) return nullptr;
    return known;
}

InternetConnectionMonitor& InternetConnectionMonitor::Create(InternetConnectionMonitorConfig config) {
    // An existing monitor is returned as it is, and the config passed in is then ignored.
    if (InternetConnectionMonitor* existing = Instance()) return *existing;
    Engine::World& world = Engine::Runtime::Current().GetWorld();
    Engine::GameObject* object = world.CreateObject("InternetConnectionMonitor");
    // Held inactive until config is assigned, because Start reads it to decide whether the
    // continuous check runs.
    object->SetActive(false);
    world.MarkPersistent(object);
    auto& monitor = object->AddComponent<InternetConnectionMonitor>();
    monitor.config = std::move(config);
    object->SetActive(true);
    return monitor;
}

void InternetConnectionMonitor::Awake() {
    // The first monitor keeps its place; a later copy destroys its whole object and leaves the
    // handle untouched.
    if (Instance() && Instance() != this) {
        GetWorld().Destroy(&Owner());
        return;
    }
    Stored() = Engine::Handle<InternetConnectionMonitor>(this);
}

void InternetConnectionMonitor::Start() {
    // The first test keeps a copy that is waiting for destruction from starting a second loop.
    if (Instance() == this && config.useInternetConnectionMonitoring) _monitor = StartRoutine(Monitor());
}

void InternetConnectionMonitor::OnDestroy() {
    // A copy that destroys itself must not clear the handle of the monitor in use.
    if (Stored().Get() == this) Stored() = {};
}

void InternetConnectionMonitor::Log(const std::string& line) const {
    if (config.showDebugLog) DebugLogger::Log(line, LogRed);
}

void InternetConnectionMonitor::Subscribe(IInternetConnectionObserver* observer) {
    if (observer && std::find(_connectionListeners.begin(), _connectionListeners.end(), observer) == _connectionListeners.end())
        _connectionListeners.push_back(observer);
}

void InternetConnectionMonitor::Unsubscribe(IInternetConnectionObserver* observer) {
    _connectionListeners.erase(std::remove(_connectionListeners.begin(), _connectionListeners.end(), observer), _connectionListeners.end());
}

void InternetConnectionMonitor::ChangeState(ConnectionState newState) {
    // Only the step from Disconnected to Connected is announced; a repeated Connected or a loss of
    // connection just stores the value. The state is stored before the calls, so an observer that
    // asks GetConnectionState already gets Connected.
    if (newState != _connectionState && newState == ConnectionState::Connected) {
        _connectionState = newState;
        // Copied: an observer may subscribe another (the ads controller its formats) while told;
        // those hear of the next change.
        const std::vector<IInternetConnectionObserver*> observers = _connectionListeners;
        // Each observer is looked up again in the live list, since one told earlier may have
        // unsubscribed it and its pointer may no longer be valid.
        for (IInternetConnectionObserver* observer : observers)
            if (std::find(_connectionListeners.begin(), _connectionListeners.end(), observer) != _connectionListeners.end()) observer->OnInternetConnected();
        return;
    }
    _connectionState = newState;
}

void InternetConnectionMonitor::ForceConnectionCheck(std::function<void(ConnectionState)> result) { StartRoutine(StartForceCheck(std::move(result))); }

// Writes its result through a reference, so the caller's variable has to live until the awaited
// task ends; both callers keep it in their own coroutine and await at once.
Engine::Task<void> InternetConnectionMonitor::PingOnce(TryOutcome& outcome) {
    Platform::IReachabilityService& reachability = Platform::IReachabilityService::Current();
    const int32_t ping = reachability.StartPing(config.pingAddress);
    const double startSec = Engine::Runtime::Current().GetTime().TimeSinceStart();
    const Platform::NetworkReachability reach = reachability.Reachability();
    // Carrier data counts as unreachable when the config forbids it. The try then ends without
    // waiting for the ping.
    if (reach == Platform::NetworkReachability::NotReachable ||
        (reach == Platform::NetworkReachability::ReachableViaCarrierDataNetwork && !config.allowCarrierDataNetwork)) {
        outcome = TryOutcome::Unreachable;
        co_return;
    }
    const double waitSec = config.pingWaitingTime;
    Engine::Runtime* runtime = &Engine::Runtime::Current();
    // Ends on whichever comes first, the reply or pingWaitingTime seconds since the start.
    co_await Engine::Until([ping, startSec, waitSec, runtime] {
        return Platform::IReachabilityService::Current().IsPingDone(ping) || runtime->GetTime().TimeSinceStart() - startSec >= waitSec;
    });
    // The ping is asked once more, so a reply that arrives just as the time runs out still counts
    // as Done.
    outcome = Platform::IReachabilityService::Current().IsPingDone(ping) ? TryOutcome::Done : TryOutcome::TimedOut;
}

// Calls result after each try and stops early on Done or Unreachable. With maxTryCount 3, two
// timeouts and then a reply give Disconnected, Disconnected, Connected; three timeouts give
// Disconnected three times.
Engine::Task<void> InternetConnectionMonitor::StartForceCheck(std::function<void(ConnectionState)> result) {
    Log("START FORCE CHECK");
    ConnectionState state = ConnectionState::Disconnected;
    for (int i = 0; i < config.maxTryCount; ++i) {
        TryOutcome outcome = TryOutcome::TimedOut;
        co_await PingOnce(outcome);
        if (outcome == TryOutcome::Unreachable) {
            Log("CONNECTION IS NOT REACHABLE");
            if (result) result(state);
            ChangeState(state);
            co_return;
        }
        if (outcome == TryOutcome::Done) {
            Log("PING DONE, STATE: CONNECTED");
            state = ConnectionState::Connected;
            // The requester is told before ChangeState runs, so inside the callback
            // GetConnectionState still returns the previous state.
            if (result) result(state);
            ChangeState(state);
            co_return;
        }
        if (result) result(state);
        ChangeState(state);
        Log(std::string("FORCE CHECK COMPLETE. RESULT: ") + ConnectionStateName(state));
    }
}

// Collects the tries of a cycle into one state before applying it, so a timeout followed by a
// reply does not show as a loss. With 3 tries of 2 s and a cooldown of 5 s, a cycle without
// replies takes about 11 s.
Engine::Task<void> InternetConnectionMonitor::Monitor() {
    Log("MONITOR STARTED");
    for (;;) {
        Log("NEW CONNECT CIRCLE");
        // Each cycle starts from Disconnected, so a connection that went away is seen as gone and
        // its return is told to the observers again.
        ConnectionState state = ConnectionState::Disconnected;
        for (int i = 0; i < config.maxTryCount; ++i) {
            TryOutcome outcome = TryOutcome::TimedOut;
            co_await PingOnce(outcome);
            if (outcome == TryOutcome::Unreachable) {
                Log("CONNECTION IS NOT REACHABLE");
                // Leaves only the tries; the state is still applied and the cooldown still
                // follows.
                break;
            }
            if (outcome == TryOutcome::Done) {
                state = ConnectionState::Connected;
                break;
            }
            Log("PING TIMEOUT");
        }
        ChangeState(state);
        co_await Engine::Seconds(config.checkGlobalCooldown);
    }
}

}  // namespace InternetConnectionMonitoring
