#pragma once
#include <string>

namespace Platform {

// A notification channel as a phone's notification settings show it.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Group;          // empty: none
    int Importance = 3;         // none 0, low 2, default 3, high 4
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    int LockScreenVisibility = 0;  // secret -1, private 0, public 1
};

}  // namespace Platform
