/*
 * Exercises local notifications from the notification centre down to a LocalNotifications device
 * whose pending list, channels and permission requests can be read back. The device keeps its
 * schedule in a file, so each fixture test works in a temporary data folder, and a second device
 * built on the same folder plays the part of an app restart. The welcome-back feature is driven by
 * pause signals on a bus under a fixed clock. The remaining tests cover the time zone offset, the
 * random choice of texts and the push token.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "foundation/lifecycle/signal_application_pause.h"
#include "platform/base/device_clock.h"
#include "platform/base/file_system.h"
#include "platform/base/time_zone.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/sdk/notifications.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "support/temp_folder.h"
#include "ui/notifications/local_notification_base.h"

namespace pev {
namespace {

class NotificationsTest : public ::testing::Test {
  protected:
    // The device is created here and not in a member initialiser: it reads its schedule file, so
    // the temporary folder must already be in place.
    void SetUp() override {
        device = std::make_shared<sdk::LocalNotifications>();
        sdk::INotifications::SetInstance(device);
    }
    void TearDown() override { sdk::INotifications::SetInstance(nullptr); }

    test::EngineWorld world;
    test::TempDataFolder data;
    test::LogCapture log;
    std::shared_ptr<sdk::LocalNotifications> device;
};

TEST(GmtOffsetTest, SecondsToAddFollowTheWholeHoursOfTheOffset) {
    struct Case {
        int hours, minutes;
        std::int64_t expected;
    };
    // The rows follow the distance to hour 3. Below 3 the result is (3 - h) hours: 0 gives 10800 s
    // and -5 gives 8 * 3600 = 28800. From 3 to 12 it is 0. For 13 and 14 it is (27 - h) hours: 14
    // * 3600 = 50400 and 13 * 3600 = 46800. Minutes are dropped toward zero, so -3:30 counts as -3
    // and gives 6 hours, and 2:59 counts as 2 and gives one.
    for (const auto& c :
         {Case{0, 0, 10800}, Case{-5, 0, 28800}, Case{3, 0, 0}, Case{12, 0, 0}, Case{13, 0, 50400},
          Case{14, 0, 46800}, Case{5, 30, 0}, Case{-3, -30, 21600}, Case{2, 59, 3600}}) {
        TimeZoneOverrideScope zone(TimeSpan(c.hours, c.minutes, 0));
        EXPECT_EQ(SingleLocalNotificationAbstractBase::GetSecondsToAddForGmt(), c.expected)
            << c.hours << ":" << c.minutes;
    }
}

TEST_F(NotificationsTest, CentreRegistersItsChannelAndSchedulesWithIconsAndKind) {
    // Constructing the centre is enough to register the channel, under the name passed in, and to
    // ask for the permission. No notification has to be scheduled first.
    NotificationCenterLocal centre("Pevrona");
    ASSERT_EQ(device->Channels().size(), 1u);
    EXPECT_EQ(device->Channels()[0].id, "channel_id");
    EXPECT_EQ(device->Channels()[0].name, "Pevrona");
    EXPECT_EQ(device->Channels()[0].description, "Notification");
    EXPECT_EQ(device->PermissionRequests(),
              std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});

    // One value without a stated kind goes to both methods, so the kind found on each pending
    // entry comes from the method that was called.
    const DateTime when(2030, 1, 2, 10, 0, 0);
    centre.ScheduleNotificationUtc(7, "Title", "Body", when);
    centre.ScheduleNotificationLocalTime(8, "Local", "Body", when);
    const auto* utc = device->FindPending(7);
    ASSERT_NE(utc, nullptr);
    EXPECT_EQ(utc->fireTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc->smallIcon, "icon_2");
    EXPECT_EQ(utc->largeIcon, "icon_1");
    EXPECT_EQ(utc->channelId, "channel_id");
    EXPECT_EQ(device->FindPending(8)->fireTime.Kind(), DateTimeKind::Local);
}

TEST_F(NotificationsTest, RangeCancelLeavesTheUpperIdAndDebugLogsEachId) {
    NotificationCenterLocalDebug centre("Pevrona");
    for (int id = 9; id <= 13; ++id)
        centre.ScheduleNotificationUtc(id, "t", "b", DateTime(2030, 1, 1));
    EXPECT_TRUE(log.Contains("Scheduled notification #9 at "));
    EXPECT_TRUE(log.Contains("(UTC time)."));
    // Drops the scheduling lines, so the exact comparison below sees the cancellations alone.
    log.Clear();
    // The range is half open: 10 to 13 cancels 10, 11 and 12. Ids 9 and 13 are scheduled as
    // neighbours to show that neither end reaches too far.
    centre.CancelMultipleNotificationWithID(10, 13);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Cancelled notification #10.",
                                                        "Cancelled notification #11.",
                                                        "Cancelled notification #12."}));
    EXPECT_NE(device->FindPending(9), nullptr);
    EXPECT_EQ(device->FindPending(11), nullptr);
    EXPECT_NE(device->FindPending(13), nullptr);
    centre.CancelMultipleNotificationWithID(13, 13);  // empty range
    EXPECT_NE(device->FindPending(13), nullptr);
}

TEST_F(NotificationsTest, ScheduleFileFollowsSendReplaceCancelAndRestart) {
    {
        NotificationCenterLocal centre("Pevrona");
        centre.ScheduleNotificationUtc(1, "First", "b", DateTime(2030, 1, 1));
        centre.ScheduleNotificationUtc(2, "Second", "b", DateTime(2030, 1, 2));
        // Reusing id 1 replaces the first entry and does not add another. With id 2 cancelled
        // next, exactly one entry should be left in the file.
        centre.ScheduleNotificationUtc(1, "Replaced", "b", DateTime(2030, 1, 3));
        centre.CancelNotification(2);
    }
    sdk::LocalNotifications restarted;  // reads the file back
    ASSERT_EQ(restarted.Pending().size(), 1u);
    EXPECT_EQ(restarted.Pending()[0].title, "Replaced");
    EXPECT_EQ(restarted.Pending()[0].fireTime, DateTime(2030, 1, 3, DateTimeKind::Utc));
    EXPECT_EQ(restarted.Pending()[0].fireTime.Kind(), DateTimeKind::Utc);
    // No centre has been created for this device, so its channel can only have come from the file.
    ASSERT_EQ(restarted.Channels().size(), 1u);

    // A damaged file must not stop the app from starting: the device begins with an empty schedule
    // and logs the problem.
    File::WriteAllText(restarted.FilePath(), "{garbled");
    sdk::LocalNotifications garbled;
    EXPECT_TRUE(garbled.Pending().empty());
    EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(NotificationsTest, WelcomeBackSchedulesOnLeavingAndCancelsOnReturn) {
    // A fixed device clock, so the fire times do not depend on how long the test takes.
    auto clock = DeviceClockOverrideScope::Fixed(DateTime(2026, 3, 2, 9, 0, 0, DateTimeKind::Utc));
    auto container = di::Container::Create();
    di::SignalBusInstaller::Install(*container);
    di::DeclareSignal<SignalApplicationPause>(*container);
    container->Build();
    auto bus = container->Resolve<di::SignalBus>();
    auto centre = std::make_shared<NotificationCenterLocal>("Pevrona");
    auto settings = std::make_shared<SettingsDataModel>();
    // The feature receives references to these two objects, so they are declared before it and
    // outlive it.
    LocalNotificationContentBaseSo day1, day3;
    day1.NotificationID = 501;
    day1.NotificationBases = {{"WB_T1", "WB_M1"}};
    day3.NotificationID = 503;
    day3.NotificationBases = {{"WB_T3", "WB_M3"}};
    // The keys are days after leaving: the entry under 3 is expected exactly three days after the
    // moment of the pause.
    LocalNotificationWelcomeBack welcome({{1, engine::Ref<LocalNotificationContentBaseSo>(&day1)},
                                          {3, engine::Ref<LocalNotificationContentBaseSo>(&day3)}});
    welcome.Construct(centre, bus, settings);

    bus->Fire(SignalApplicationPause{true});  // switch off: nothing scheduled
    EXPECT_TRUE(device->Pending().empty());
    // Uses the id of the day-one content. Cancelling goes by id, so an entry scheduled elsewhere
    // under 501 is removed as well, even while the setting is off.
    centre->ScheduleNotificationUtc(501, "stale", "b", DateTime(2030, 1, 1));
    bus->Fire(SignalApplicationPause{false});  // the return still cancels
    EXPECT_TRUE(device->Pending().empty());

    settings->SetNotification(true);
    // An offset of zero seconds gives the base time from which the days are counted. The clock is
    // fixed, so the comparison below can use a tolerance of 0.
    const DateTime first = LocalNotificationAbstractBase::GetDateTimeSeconds(0);
    bus->Fire(SignalApplicationPause{true});
    ASSERT_EQ(device->Pending().size(), 2u);
    EXPECT_EQ(device->FindPending(501)->title, "WB_T1");  // a missing key reads as itself
    EXPECT_EQ(device->FindPending(503)->text, "WB_M3");
    const auto day = TimeSpan::TicksPerDay;
    EXPECT_NEAR(static_cast<double>(device->FindPending(503)->fireTime.Ticks() - first.Ticks()),
                3.0 * day, 0.0);
    bus->Fire(SignalApplicationPause{false});
    EXPECT_TRUE(device->Pending().empty());
    bus->Fire(SignalApplicationPause{true});
    EXPECT_EQ(device->Pending().size(), 2u);
    welcome.Dispose();
    // Before Dispose this signal would have cancelled both entries. That they remain proves the
    // subscription has ended.
    bus->Fire(SignalApplicationPause{false});
    EXPECT_EQ(device->Pending().size(), 2u);  // disposed: no longer listening
}

// A feature notification with one content set; only the draws matter here.
class OneContentNotification : public SingleLocalNotificationAbstractBase {
  public:
    using SingleLocalNotificationAbstractBase::SingleLocalNotificationAbstractBase;
    bool IsSystemAvailable() override { return true; }
    void CancelNotification() override {}
    void AddNewNotification() override {}
};

TEST_F(NotificationsTest, SingleBaseMayMixEntriesWhileMultipleBaseKeepsEachPair) {
    LocalNotificationContentBaseSo content;
    content.NotificationID = 40;
    // Keys of the shipped table (a missing key is logged with its trace, which is slow).
    content.NotificationBases = {{"d", "m"}, {"h", "s"}};
    const auto pairOf = [](const std::string& title, const std::string& message) {
        return (title == "d" && message == "m") || (title == "h" && message == "s");
    };

    OneContentNotification single{engine::Ref<LocalNotificationContentBaseSo>(&content)};
    bool mixed = false;
    // Stops at the first title paired with the other entry's message. If both draws pick evenly
    // from the two entries, half of all tries are mixed, so a hundred tries without one is
    // practically impossible.
    for (int i = 0; i < 100 && !mixed; ++i)
        mixed = !pairOf(single.TitleText(), single.MessageText());
    EXPECT_TRUE(mixed) << "title and message are drawn independently";

    std::set<std::string> titles;
    // Here the pairing must hold on every try. Collecting the titles also rules out a choice that
    // keeps returning the same entry, which would satisfy the pair check on its own.
    for (int i = 0; i < 100; ++i) {
        const auto [title, message] =
            MultipleLocalNotificationAbstractBase::GetTitleAndMessageText(content);
        ASSERT_TRUE(pairOf(title, message)) << title << " / " << message;
        titles.insert(title);
    }
    EXPECT_EQ(titles.size(), 2u);  // both entries are drawn
}

TEST_F(NotificationsTest, PushTokenComesOnALaterFrameOrFails) {
    auto token = device->RegisterForPushAsync();
    EXPECT_FALSE(token.IsCompleted());
    // The request completes while the world runs frames, so waiting without running them would
    // never end. The last argument limits the wait.
    EXPECT_TRUE(world.RunUntil([&] { return token.IsCompleted(); }, 5));
    EXPECT_EQ(token.GetResult(), sdk::LocalNotifications::kLocalPushToken);
    // Affects registrations made after it; the token obtained above is already complete. The
    // failure is read from the task's faulted state, and the call that starts the registration
    // still returns normally.
    device->SetPushFailure("no network");
    auto failed = device->RegisterForPushAsync();
    EXPECT_TRUE(world.RunUntil([&] { return failed.IsCompleted(); }, 5));
    EXPECT_TRUE(failed.IsFaulted());

    std::map<std::string, std::string> got;
    auto sub = device->PushReceived().Subscribe([&](const auto& data) { got = data; });
    device->RaisePushReceived({{"k", "v"}});
    EXPECT_EQ(got.at("k"), "v");
}

}  // namespace
}  // namespace pev
