#pragma once
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace Platform {

// One notification on the schedule. `Id` < 0 asks the service to choose one.
struct ScheduledNotification {
    int32_t Id = -1;
    std::string Title;
    std::string Body;
    std::string ChannelId;
    std::string LargeIcon;
    std::string SmallIcon;
    Engine::DateTime FireTime;       // local time
    double RepeatIntervalSec = 0;    // 0: fires once

    friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

}  // namespace Platform
