/*
 * Tests the local notification that announces the next daily event at the moment the current one
 * ends. Start builds a fresh rig and notification for a given game time, while the content and the
 * recording center belong to the fixture and outlive each Start, so schedules pile up until a test
 * clears them. The device clock stays fixed at D + 0 and only the game clock moves, so the
 * expected delay is the time left in the event plus any time zone shift.
 */
#include "live_events/daily_event/notifications/local_notification_daily_event.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "live_events/daily_event/daily_event_test_support.h"
#include "platform/base/device_clock.h"
#include "platform/base/time_zone.h"
#include "support/log_capture.h"
#include "ui/notifications/recording_notification_center.h"

namespace pev {
namespace {

using test::DayD;
constexpr int kId = 4300;

// Each schedule as "id title @seconds from the device's now".
std::vector<std::string> Schedules(const test::RecordingNotificationCenter& center) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < center.scheduled.size(); ++i) {
        const std::string& at = center.scheduled[i];
        // The recorded text is cut at its '@' and the title with the same index goes in between:
        // "4300@21600" and "Title" give "4300 Title @21600".
        out.push_back(at.substr(0, at.find('@')) + " " + center.titles[i] + " @" +
                      at.substr(at.find('@') + 1));
    }
    return out;
}

class LocalNotificationDailyEventTest : public ::testing::Test {
  protected:
    LocalNotificationDailyEventTest() {
        content.NotificationID = kId;
        // The order matters: the first entry holds the texts for "redColor", the second those for
        // "blueColor".
        content.NotificationBases = {{"Title_Red", "Message_Red"}, {"Title", "Message"}};
    }
    // The game clock at D + day, for a player on `level` (the event opens at 5).
    void Start(double day, int level = 20) {
        rig = std::make_unique<test::DailyEventRig>(test::ThreeEventSchedule(5), level);
        rig->clock->now = DayD(day);
        rig->Manage();
        notification = std::make_unique<LocalNotificationDailyEvent>(
            engine::Ref<LocalNotificationContentBaseSo>(&content));
        notification->Construct(center, nullptr, rig->manager);
    }

    DeviceClockOverrideScope device = DeviceClockOverrideScope::Fixed(DayD(0));
    LocalNotificationContentBaseSo content;
    std::shared_ptr<test::RecordingNotificationCenter> center =
        std::make_shared<test::RecordingNotificationCenter>();
    std::unique_ptr<test::DailyEventRig> rig;
    std::unique_ptr<LocalNotificationDailyEvent> notification;
};

TEST_F(LocalNotificationDailyEventTest, OnlyAnOpenEventWithAnotherAfterItIsAnnounced) {
    struct Case {
        const char* name;
        double day;
        int level;
        bool available;
    };
    // The cases trace the schedule: A fills day 0, B day 1, a gap day 2 and C day 3, after which A
    // comes round again. B is refused although it is open, because nothing starts when it ends.
    for (const Case& x : std::vector<Case>{{"A, B follows", 0.75, 20, true},
                                           {"C, A follows after the wrap", 3.5, 20, true},
                                           {"B, a gap follows", 1.5, 20, false},
                                           {"the gap itself", 2.5, 20, false},
                                           {"below the opening level", 0.75, 4, false}}) {
        Start(x.day, x.level);
        EXPECT_EQ(notification->IsSystemAvailable(), x.available) << x.name;
    }
}

TEST_F(LocalNotificationDailyEventTest,
       ItFiresAtTheEventsEndShiftedOutOfTheNightWithTheNextKindsTexts) {
    TimeZoneOverrideScope zone(TimeSpan::FromHours(5));  // 3 to 12 h: no shift
    Start(0.75);                                         // A ends in 6 h; "blueColor" follows
    notification->AddNewNotification();
    // The second Start replaces the notification but not the center, so both schedules are
    // compared together below.
    Start(3.5);  // C ends in 12 h; "redColor" follows
    notification->AddNewNotification();
    EXPECT_EQ(Schedules(*center),
              (std::vector<std::string>{"4300 Title @21600", "4300 Title_Red @43200"}));

    // The shift depends on the UTC offset h alone. At 13 h it is 27 - 13 = 14 h, giving 21600 +
    // 50400 = 72000 s; at -5 h it is 3 + 5 = 8 h, giving 50400 s. The cases 12 and 3 pin both
    // edges of the range that needs no shift.
    struct Case {
        double hours;
        std::int64_t shift;
    };
    for (const Case& x : std::vector<Case>{{13, 14 * 3600},  // above 12 h: 27 - h
                                           {12, 0},
                                           {3, 0},
                                           {2, 1 * 3600},  // 2 h or less: 3 - h
                                           {-5, 8 * 3600}}) {
        TimeZoneOverrideScope offset(TimeSpan::FromHours(x.hours));
        // Both lists are cleared together because Schedules pairs them by index.
        center->scheduled.clear();
        center->titles.clear();
        Start(0.75);
        notification->AddNewNotification();
        EXPECT_EQ(Schedules(*center),
                  (std::vector<std::string>{"4300 Title @" + std::to_string(21600 + x.shift)}))
            << "UTC offset " << x.hours << " h";
    }
}

TEST_F(LocalNotificationDailyEventTest, ResumeCancelsAndAFailureIsLoggedWithNothingScheduled) {
    Start(0.75);
    notification->OnApplicationPause(true);
    EXPECT_EQ(center->scheduled.size(), 1u);
    notification->OnApplicationPause(false);
    EXPECT_EQ(center->cancels, (std::vector<int>{kId}));

    // The notification refers to this same content object, so the cut reaches it without another
    // Start. At day 0.75 the next kind is "blueColor", whose entry is now gone.
    content.NotificationBases.resize(1);  // no texts for any kind but "redColor"
    center->scheduled.clear();
    test::LogCapture log;
    notification->AddNewNotification();
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.Contains("LocalNotificationDailyEvent exception"));
}

}  // namespace
}  // namespace pev
