/*
 * Schedules notifications through the manager and reads them back from the run's simulated
 * notification service, which keeps its schedule over a restart. Times come from the run's wall
 * clock, which a test can set, or are passed in directly, so results do not depend on the real
 * date. The manager is used through static calls, and Init clears earlier schedules as well as
 * registering the channel.
 */
#include <gtest/gtest.h>

#include "game/services/NotificationManager.h"
#include "tests/support/GameRun.h"

using Common::BaseLogic::Managers::NotificationSystem::NotificationManager;
using Engine::DateTime;

namespace {

TEST(NotificationManagerTest, InitRemovesWhatAnEarlierRunScheduledAndRegistersTheChannel) {
    Tests::GameRun run;
    NotificationManager::Init();
    NotificationManager::CreateSpecificTimeNotification(7, "t", "b", run.Wall().LocalNow().AddHours(1), 0);
    run.Restart();
    ASSERT_EQ(run.Notifications().Scheduled().size(), 1u) << "the schedule outlives the run";
    NotificationManager::Init();
    EXPECT_TRUE(run.Notifications().Scheduled().empty());
    const auto channels = run.Notifications().Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].Id, "DEFAULT_CANNEL");
    EXPECT_EQ(channels[0].Name, "Default Channel");
    EXPECT_EQ(channels[0].Description, "Generic notifications");
    EXPECT_EQ(channels[0].Importance, 4);
    EXPECT_FALSE(channels[0].EnableVibration);
    EXPECT_EQ(channels[0].LockScreenVisibility, 0);
}

TEST(NotificationManagerTest, SpecificTimeNotificationCarriesTheGamesIconsAndChannel) {
    Tests::GameRun run;
    NotificationManager::Init();
    const DateTime at = DateTime::FromParts(2027, 1, 2, 18, 0, 0);
    NotificationManager::CreateSpecificTimeNotification(100, "PopBoard", "body", at, 3600);
    // Cancelling an id that was never scheduled leaves the others alone: the count below is still
    // one.
    NotificationManager::Cancel(555);
    const auto scheduled = run.Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].Id, 100);
    EXPECT_EQ(scheduled[0].FireTime, at);
    // The repeat interval is passed on in seconds, here one hour.
    EXPECT_EQ(scheduled[0].RepeatIntervalSec, 3600);
    EXPECT_EQ(scheduled[0].LargeIcon, "icon_big");
    EXPECT_EQ(scheduled[0].SmallIcon, "icon_small");
    NotificationManager::Cancel(100);
    EXPECT_TRUE(run.Notifications().Scheduled().empty());
}

TEST(NotificationManagerTest, DailyFireTimeMovesToTomorrowCloseToOrPastTheHour) {
    struct Case {
        int hour, minute;
        bool tomorrow;
    };
    // With the seconds fixed at 30, 17:57 leaves two and a half minutes and stays today, while
    // 17:58 leaves one and a half and moves to tomorrow. Early hours stay on the same day, and any
    // time past 18:00 moves on.
    const Case cases[] = {{17, 57, false}, {17, 58, true}, {18, 5, true}, {9, 59, false}, {0, 0, false}, {23, 59, true}};
    for (const Case& c : cases) {
        const DateTime now = DateTime::FromParts(2026, 12, 22, c.hour, c.minute, 30);
        const DateTime expected = DateTime::FromParts(2026, 12, c.tomorrow ? 23 : 22, 18, 0, 0);
        EXPECT_EQ(NotificationManager::NextDailyFireTime(now, 18), expected) << c.hour << ":" << c.minute;
    }
}

TEST(NotificationManagerTest, DailyNotificationReplacesTheScheduleAndRepeatsEveryDay) {
    Tests::GameRun run;
    // Exactly two minutes before the hour already counts as too close, so the first firing is on
    // the 23rd.
    run.Wall().Set(DateTime::FromParts(2026, 12, 22, 17, 58, 0));
    NotificationManager::CreateSpecificTimeNotification(1, "old", "old", run.Wall().LocalNow().AddHours(3), 0);
    // This overload takes an hour and no id. Unlike the one above it clears what was scheduled, so
    // only the daily entry is left.
    NotificationManager::CreateSpecificTimeNotification("t", "b", 18);
    const auto scheduled = run.Notifications().Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].FireTime, DateTime::FromParts(2026, 12, 23, 18, 0, 0));
    EXPECT_EQ(scheduled[0].RepeatIntervalSec, 24 * 3600.0);
}

}  // namespace
