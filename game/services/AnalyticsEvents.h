#pragma once
#include <cstdint>
#include <string>

namespace Common::BaseLogic::Managers::AnalyticSystem {

// What the modes call to report a progress event: sent through the analytics manager when it
// exists (never creating it), dropped otherwise. `Send("CompleteArcade_", 3)` sends
// "CompleteArcade_3".
class AnalyticsEvents {
public:
    static void Send(const std::string& eventName);
    static void Send(const std::string& prefix, int64_t number);
};

}  // namespace Common::BaseLogic::Managers::AnalyticSystem
