/*
 * Brings up analytics and then push messaging, and drives both services every frame. The first
 * enable starts a dependency check; a good answer opens the way for SendLogString and requests the
 * push token, and a received token leads to the token and message subscriptions. Events sent
 * before the check has succeeded are dropped, not queued.
 */
#include "game/services/FirebaseAnalyticManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/util/DebugLogger.h"
#include "platform/analytics/IAnalyticsService.h"
#include "platform/push/IPushService.h"

namespace Common::BaseLogic::Managers::AnalyticSystem {

namespace {
const Engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
}

void FirebaseAnalyticManager::Awake() { GetWorld().MarkPersistent(&Owner()); }

void FirebaseAnalyticManager::OnEnable() {
    Singleton::OnEnable();
    // Disabling and enabling the component again must not start a second check, which would log
    // the start event and subscribe to push messages twice.
    if (_initBegun) return;
    _initBegun = true;
    Init();
}

void FirebaseAnalyticManager::Update() {
    // Unscaled time keeps both services running while the game's time is slowed or stopped.
    const double now = Engine::Runtime::Current().GetTime().UnscaledTime();
    Platform::IAnalyticsService::Current().Update(now);
    Platform::IPushService::Current().Update(now);
}

void FirebaseAnalyticManager::Init() {
    const Engine::Handle<FirebaseAnalyticManager> self(this);
    Platform::IAnalyticsService::Current().CheckDependencies([self](bool available, std::string status) {
        // The answer may arrive after this component has been destroyed.
        if (!self) return;
        if (!available) {
            Engine::Log::Error(fmt::format("Could not resolve all Firebase dependencies: {}", status));
            return;
        }
        // Must be set before the next call: SendLogString drops events while it is false, and the
        // start event would be lost.
        self->_isInit = true;
        self->SendLogString("INIT_FIREBASE");
        self->GetTokenAsync();
    });
}

void FirebaseAnalyticManager::SendLogString(const std::string& eventString) {
    if (!_isInit || eventString.empty()) return;
    // An exception from the logger or the service ends here as a log line, so sending an event
    // cannot break the game code that asked for it.
    try {
        DebugLogger::Log(eventString, kGreen);
        Platform::IAnalyticsService::Current().LogEvent(eventString);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Analytics: ") + e.what());
        return;
    }
    // A timed log line, not a confirmation of delivery. It captures nothing, so it does not depend
    // on this object.
    AfterRealSeconds(EndSendDelaySec, [] { DebugLogger::Log("End send", kGreen); });
}

void FirebaseAnalyticManager::GetTokenAsync() {
    Engine::Log::Info("START GET TOKEN ASYNC");
    const Engine::Handle<FirebaseAnalyticManager> self(this);
    Platform::IPushService::Current().RequestToken([self](bool received, std::string) {
        if (!self || !received) return;  // a failed registration is not retried
        // The token itself never goes to the log.
        Engine::Log::Info("GET TOKEN ASYNC ");
        // Subscribing waits for the token, so a failed registration leaves both listeners unset.
        // Each checks the handle again, since they can be called long after this point.
        Platform::IPushService::Current().Subscribe(
            [self](std::string token) {
                if (self) self->OnTokenReceived(token);
            },
            [self](std::string sender) {
                if (self) self->OnMessageReceived(sender);
            });
    });
}

void FirebaseAnalyticManager::OnTokenReceived(const std::string& token) {
    static_cast<void>(token);
    Engine::Log::Info("Received Reg Token:");
}

void FirebaseAnalyticManager::OnMessageReceived(const std::string& sender) { Engine::Log::Info("Received a new Message from: " + sender); }

}  // namespace Common::BaseLogic::Managers::AnalyticSystem
