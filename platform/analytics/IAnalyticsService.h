#pragma once
#include <functional>
#include <string>

namespace Platform {

// The device's analytics service: a dependency check that answers once, later, on the thread
// that calls Update, and named events (no parameters) logged after the check said yes.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // `onDone(true, "Available")` when events can be logged, else false and the status's name.
    virtual void CheckDependencies(std::function<void(bool, std::string)> onDone) = 0;
    // Logs one event; false when it was not taken (empty name, not checked yet).
    virtual bool LogEvent(const std::string& name) = 0;
    // Delivers the answers that are due at `realNowSec` (real seconds of the run).
    virtual void Update(double realNowSec) = 0;

    // The installed service (a FileAnalyticsService that keeps events in memory only until the app
    // installs another one). The installer keeps the service alive until it installs another one.
    static IAnalyticsService& Current();
    static void Install(IAnalyticsService* service);
};

}  // namespace Platform
