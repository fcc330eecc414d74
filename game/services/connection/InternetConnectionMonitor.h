#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "game/services/connection/IInternetConnectionMonitor.h"
#include "game/services/connection/IInternetConnectionNotifier.h"
#include "game/services/connection/InternetConnectionMonitorConfig.h"

namespace InternetConnectionMonitoring {

// Checks reachability through the platform's reachability service: on request (a forced check
// of up to maxTryCount pings) and, when configured, continuously. Observers hear, in the order
// they subscribed, when the state becomes Connected. One per run, kept across scene loads;
// the bootstrap makes it (Create), a second copy destroys itself.
class InternetConnectionMonitor : public Engine::Component, public IInternetConnectionMonitor, public IInternetConnectionNotifier {
public:
    InternetConnectionMonitorConfig config;

    static InternetConnectionMonitor* Instance();
    // Makes the run's monitor when there is none, on its own persistent object.
    static InternetConnectionMonitor& Create(InternetConnectionMonitorConfig config);

    ConnectionState GetConnectionState() const override { return _connectionState; }
    void ForceConnectionCheck(std::function<void(ConnectionState)> result) override;
    void Subscribe(IInternetConnectionObserver* observer) override;
    void Unsubscribe(IInternetConnectionObserver* observer) override;
    // Notifies (on a change to Connected) and then stores the state.
    void ChangeState(ConnectionState newState);
    Engine::Task<void> StartForceCheck(std::function<void(ConnectionState)> result);
    size_t ObserverCount() const { return _connectionListeners.size(); }
    bool IsMonitorRunning() const { return !_monitor.IsNull(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class TryOutcome { Unreachable, Done, TimedOut };
    Engine::Task<void> Monitor();
    Engine::Task<void> PingOnce(TryOutcome& outcome);
    void Log(const std::string& line) const;

    ConnectionState _connectionState = ConnectionState::Disconnected;
    std::vector<IInternetConnectionObserver*> _connectionListeners;
    Engine::RoutineHandle _monitor;
};

}  // namespace InternetConnectionMonitoring
