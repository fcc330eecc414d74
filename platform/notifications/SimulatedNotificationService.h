#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "platform/notifications/INotificationService.h"

namespace Platform {

// Local notifications for desktop, headless and tests. The schedule (id, title, body, fire time,
// repeat) and the channels are kept in one JSON file, replaced atomically on every change, so a
// later run sees what an earlier one scheduled, exactly as a phone would. An empty file path keeps
// everything in memory. A schedule file that cannot be read is moved aside with one log line and
// the schedule starts empty. ShowDue moves what has come due onto the display (a repeating one is
// rescheduled by its interval), which is how the desktop shows a reminder.
class SimulatedNotificationService final : public INotificationService {
public:
    explicit SimulatedNotificationService(std::string filePath = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    void DeleteChannel(const std::string& channelId) override;
    int32_t Schedule(const ScheduledNotification& notification) override;
    void Cancel(int32_t id) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    std::vector<ScheduledNotification> Scheduled() const override { return _scheduled; }
    std::vector<NotificationChannel> Channels() const override { return _channels; }

    // Displays every notification whose fire time is at or before `now`; returns those shown.
    std::vector<ScheduledNotification> ShowDue(Engine::DateTime now);
    const std::vector<ScheduledNotification>& Displayed() const { return _displayed; }
    const std::string& FilePath() const { return _filePath; }

    // The file text of a schedule, and its reading: false with the reason when the text is not a
    // schedule this service wrote.
    static std::string Serialize(const std::vector<NotificationChannel>& channels, const std::vector<ScheduledNotification>& scheduled);
    static bool Parse(std::string_view text, std::vector<NotificationChannel>& channels, std::vector<ScheduledNotification>& scheduled,
                      std::string& error);

private:
    void Load();
    void Store();

    std::string _filePath;
    std::vector<NotificationChannel> _channels;
    std::vector<ScheduledNotification> _scheduled;
    std::vector<ScheduledNotification> _displayed;
    int32_t _nextAutoId = 1000000;
};

}  // namespace Platform
