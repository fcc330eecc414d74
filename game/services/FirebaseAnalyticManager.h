#pragma once
#include <string>

#include "game/core/Singleton.h"

namespace Common::BaseLogic::Managers::AnalyticSystem {

// Reports named events of the player's progress to the platform's analytics service and
// registers the app for push messages. Not ready until the service's dependency check says yes;
// events sent before are dropped. Lives for the whole run; it also hands the analytics and push
// services their time, so their answers arrive on the main thread during Update. Modes send
// through AnalyticsEvents, which checks that the manager exists.
class FirebaseAnalyticManager : public Utilities::Singleton<FirebaseAnalyticManager> {
public:
    static constexpr double EndSendDelaySec = 0.001;

    void Init();
    void SendLogString(const std::string& eventString);
    void InitializeFCM() { GetTokenAsync(); }
    void GetTokenAsync();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& sender);
    void InitGame() {}
    bool IsInit() const { return _isInit; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool _isInit = false;
    bool _initBegun = false;
};

}  // namespace Common::BaseLogic::Managers::AnalyticSystem
