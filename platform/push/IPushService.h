#pragma once
#include <functional>
#include <string>

namespace Platform {

// The device's push messages: a registration token asked for once, answered later on the thread
// that calls Update, and the messages that arrive for the app.
class IPushService {
public:
    virtual ~IPushService() = default;

    // `onDone(true, token)`, or false and an empty token when registration failed.
    virtual void RequestToken(std::function<void(bool, std::string)> onDone) = 0;
    // Told when the token changes and when a message arrives (its sender). Replaces earlier ones.
    virtual void Subscribe(std::function<void(std::string)> onToken, std::function<void(std::string)> onMessage) = 0;
    virtual void Update(double realNowSec) = 0;

    // The installed service (a SimulatedPushService that keeps its token in memory only until
    // the app installs another one). The installer keeps it alive until it installs another one.
    static IPushService& Current();
    static void Install(IPushService* service);
};

}  // namespace Platform
