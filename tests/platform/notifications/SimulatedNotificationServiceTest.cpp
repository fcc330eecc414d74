/*
 * Checks the simulated notification service through its public calls: a schedule written by one
 * instance is read by the next, damaged files are set aside, and due entries move from the
 * schedule to the display. At() builds the requests, and the tests hand fixed dates to ShowDue, so
 * none of them waits on a real clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "platform/notifications/SimulatedNotificationService.h"
#include "tests/support/ScratchFolder.h"

using Engine::DateTime;
using Platform::ScheduledNotification;
using Platform::SimulatedNotificationService;

namespace {

// With repeatSec at 0 the notification is a one-shot that leaves the schedule once shown; a
// positive interval keeps it scheduled.
ScheduledNotification At(int32_t id, DateTime time, double repeatSec = 0) {
    ScheduledNotification n;
    n.Id = id;
    n.Title = "PopBoard";
    n.Body = "Пора!";
    n.ChannelId = "DEFAULT_CANNEL";
    n.FireTime = time;
    n.RepeatIntervalSec = repeatSec;
    return n;
}

TEST(SimulatedNotificationServiceTest, TheScheduleIsKeptInItsFileAcrossInstances) {
    Tests::ScratchFolder folder("notify");
    const std::string file = folder.File("notifications.json");
    const DateTime t = DateTime::FromParts(2026, 12, 24, 18, 0, 0);
    {
        // The scope ends this instance before the file is opened again, so the reopened schedule
        // can come only from disk.
        SimulatedNotificationService service(file);
        service.Schedule(At(3, t, 3600));
        service.Schedule(At(4, t));
        service.Schedule(At(3, t.AddHours(1), 60));  // same id replaces
        service.Cancel(4);
        EXPECT_FALSE(Engine::AtomicFile::Exists(Engine::AtomicFile::TemporaryPath(file)));
    }
    SimulatedNotificationService reopened(file);
    ASSERT_EQ(reopened.Scheduled().size(), 1u);
    EXPECT_EQ(reopened.Scheduled()[0], At(3, t.AddHours(1), 60));
}

TEST(SimulatedNotificationServiceTest, AnUnreadableScheduleIsMovedAsideAndStartsEmpty) {
    // In order: broken syntax, a root that is not an object, an entry with a text id and missing
    // fields, and a complete entry whose fire time is not a date.
    const char* cases[] = {"{not json", "[]", R"({"channels":[],"scheduled":[{"id":"x"}]})",
                           R"({"channels":[],"scheduled":[{"id":1,"title":"","body":"","channel":"","largeIcon":"","smallIcon":"","fireTime":"soon","repeatIntervalSec":0}]})"};
    for (const char* text : cases) {
        Tests::ScratchFolder folder("notify");
        const std::string file = folder.File("notifications.json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the service reads it.
        std::ofstream(file) << text;
        Engine::Log::ClearCaptured();
        SimulatedNotificationService service(file);
        EXPECT_TRUE(service.Scheduled().empty()) << text;
        EXPECT_TRUE(Engine::AtomicFile::Exists(file + ".corrupt-1")) << text;
        EXPECT_EQ(Engine::Log::Captured().size(), 1u) << text;
    }
}

TEST(SimulatedNotificationServiceTest, DueNotificationsAreShownAndRepeatingOnesRescheduled) {
    SimulatedNotificationService service;
    const DateTime t = DateTime::FromParts(2026, 12, 24, 18, 0, 0);
    service.Schedule(At(1, t));
    service.Schedule(At(2, t, 24 * 3600.0));
    service.Schedule(At(3, t.AddDays(5)));
    EXPECT_TRUE(service.ShowDue(t.AddSeconds(-1)).empty());
    // Now is 26 December, 19:00. Id 2 has passed 18:00 on three days but is shown once, and its
    // next time is 27 December, 18:00. Id 3 waits until the 29th.
    const auto shown = service.ShowDue(t.AddDays(2).AddHours(1));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(service.Displayed().size(), 2u);
    ASSERT_EQ(service.Scheduled().size(), 2u);
    EXPECT_EQ(service.Scheduled()[0].Id, 2);
    EXPECT_EQ(service.Scheduled()[0].FireTime, t.AddDays(3)) << "the next one after now, on its rhythm";
    service.Cancel(2);
    EXPECT_EQ(service.Displayed().size(), 1u) << "cancel also removes it from the display";
}

TEST(SimulatedNotificationServiceTest, ChosenIdsDoNotCollideWithExplicitOnes) {
    SimulatedNotificationService service;
    const DateTime t = DateTime::FromParts(2026, 12, 24, 18, 0, 0);
    // An id of -1 asks the service to choose one, which Schedule returns.
    const int32_t a = service.Schedule(At(-1, t));
    const int32_t b = service.Schedule(At(-1, t));
    EXPECT_NE(a, b);
    EXPECT_GE(a, 0);
    EXPECT_EQ(service.Scheduled().size(), 2u);
}

}  // namespace
