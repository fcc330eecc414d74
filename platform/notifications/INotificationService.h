#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/notifications/NotificationChannel.h"
#include "platform/notifications/ScheduledNotification.h"

namespace Platform {

// The device's local notifications: channels, a schedule of notifications by id (one entry per
// id; scheduling an id again replaces it), and the notifications already shown.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void DeleteChannel(const std::string& channelId) = 0;
    // The id the notification got (its own, or a chosen one when it asked for none).
    virtual int32_t Schedule(const ScheduledNotification& notification) = 0;
    // Cancels the scheduled notification and removes it from the display; an unknown id does nothing.
    virtual void Cancel(int32_t id) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;

    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;

    // The installed service (a SimulatedNotificationService that keeps nothing on disk until the
    // app installs another one). The installer keeps the service alive until it installs another.
    static INotificationService& Current();
    static void Install(INotificationService* service);
};

}  // namespace Platform
