#pragma once
#include <cstdint>
#include <string>

#include "engine/time/DateTime.h"

namespace Common::BaseLogic::Managers::NotificationSystem {

// The game's local notifications over the platform's notification service: one channel
// ("DEFAULT_CANNEL"), notifications at a time with a repeat interval, cancellation.
class NotificationManager {
public:
    static constexpr const char* CHANNEL_ID = "DEFAULT_CANNEL";
    static constexpr const char* LargeIcon = "icon_big";
    static constexpr const char* SmallIcon = "icon_small";
    static constexpr double DaySec = 24.0 * 3600.0;

    NotificationManager() = delete;

    // Clears what an earlier run left and registers the channel. Once at boot.
    static void Init();
    static void CancelAll();
    // `nextData` is local time; repeatIntervalSec 0 fires once.
    static void CreateSpecificTimeNotification(int32_t id, const std::string& title, const std::string& body, Engine::DateTime nextData,
                                               double repeatIntervalSec);
    static void Cancel(int32_t id);
    // Fires one day from now, then every day.
    static void CreateRepeatableNotification(const std::string& title, const std::string& body);
    // Fires at `hours`:00 today, or tomorrow when that is less than about two minutes away or
    // past; then every day.
    static void CreateSpecificTimeNotification(const std::string& title, const std::string& body, int hours);
    // The fire time the previous operation uses, from `now`.
    static Engine::DateTime NextDailyFireTime(Engine::DateTime now, int hours);

private:
    static void RegisterChannel();
};

}  // namespace Common::BaseLogic::Managers::NotificationSystem
