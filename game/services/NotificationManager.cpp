/*
 * Schedules local notifications through the platform's service, all on one channel. The two
 * operations without an id clear everything and register the channel again before scheduling, so
 * they also remove notifications that were given an id. The operation with an id only adds its own
 * and does not register the channel.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Runtime.h"
#include "engine/time/WallClock.h"
#include "platform/notifications/INotificationService.h"

namespace Common::BaseLogic::Managers::NotificationSystem {

namespace {
Platform::INotificationService& Service() { return Platform::INotificationService::Current(); }

Platform::ScheduledNotification Notification(int32_t id, const std::string& title, const std::string& body, Engine::DateTime fireTime,
                                             double repeatIntervalSec) {
    Platform::ScheduledNotification n;
    n.Id = id;
    n.Title = title;
    n.Body = body;
    n.ChannelId = NotificationManager::CHANNEL_ID;
    n.LargeIcon = NotificationManager::LargeIcon;
    n.SmallIcon = NotificationManager::SmallIcon;
    n.FireTime = fireTime;
    n.RepeatIntervalSec = repeatIntervalSec;
    return n;
}
}  // namespace

void NotificationManager::RegisterChannel() {
    Platform::NotificationChannel channel;
    channel.Id = CHANNEL_ID;
    channel.Name = "Default Channel";
    channel.Description = "Generic notifications";
    channel.Importance = 4;
    channel.LockScreenVisibility = 0;
    Service().RegisterChannel(channel);
}

void NotificationManager::Init() {
    CancelAll();
    RegisterChannel();
}

void NotificationManager::CancelAll() {
    Service().CancelAllDisplayed();
    Service().CancelAllScheduled();
    // The channel goes too, so Init and the operations without an id call RegisterChannel straight
    // after; a caller using CancelAll alone is left without the channel.
    Service().DeleteChannel(CHANNEL_ID);
}

void NotificationManager::CreateSpecificTimeNotification(int32_t id, const std::string& title, const std::string& body,
                                                         Engine::DateTime nextData, double repeatIntervalSec) {
    Service().Schedule(Notification(id, title, body, nextData, repeatIntervalSec));
}

void NotificationManager::Cancel(int32_t id) { Service().Cancel(id); }

void NotificationManager::CreateRepeatableNotification(const std::string& title, const std::string& body) {
    CancelAll();
    RegisterChannel();
    const Engine::DateTime now = Engine::Runtime::Current().Wall().LocalNow();
    // The first firing keeps the current time of day: called at 14:20, it is set for 14:20
    // tomorrow.
    Service().Schedule(Notification(-1, title, body, now.AddDays(1), DaySec));
}

Engine::DateTime NotificationManager::NextDailyFireTime(Engine::DateTime now, int hours) {
    // The margin keeps the first firing from landing almost immediately. With hours 9, a call at
    // 8:57 gives 9:00 today, while 8:58 or later gives 9:00 tomorrow. With hours 0 the first test
    // always holds, so the result is the coming midnight.
    const bool tomorrow = now.Hour() >= hours || (now.Hour() >= hours - 1 && now.Minute() > 57);
    const Engine::DateTime day = tomorrow ? now.Date().AddDays(1) : now.Date();
    return day.AddHours(hours);
}

void NotificationManager::CreateSpecificTimeNotification(const std::string& title, const std::string& body, int hours) {
    CancelAll();
    RegisterChannel();
    const Engine::DateTime now = Engine::Runtime::Current().Wall().LocalNow();
    Service().Schedule(Notification(-1, title, body, NextDailyFireTime(now, hours), DaySec));
}

}  // namespace Common::BaseLogic::Managers::NotificationSystem
