/*
 * Checks when the win streak reminder is scheduled and when it is withheld. Start builds the real
 * schedule and rules controllers from a cached document and a fake clock, then hands them to the
 * notification. The recording center keeps the requested ids and delays as strings, which the
 * tests compare with targets worked out from the same clock. The clock must therefore stay put
 * between scheduling and comparing.
 */
#include "live_events/win_streak/notifications/local_notification_win_streak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lifecycle/signal_application_pause.h"
#include "live_events/win_streak/controller/win_streak_system_controller.h"
#include "live_events/win_streak/win_streak_test_support.h"
#include "platform/base/device_clock.h"
#include "ui/notifications/recording_notification_center.h"

namespace pev {
namespace {

using test::Anchor;
constexpr int kId = 4500;

using RecordingCenter = test::RecordingNotificationCenter;

// Windows on days 0 to 2 and 3 to 5 of the week; the run is shown.
class LocalNotificationWinStreakTest : public test::WinStreakDocumentFixture {
  protected:
    // The cache is written before the initializer starts, and the clock is set before the schedule
    // is built on it. Both availability switches end up on, so a test only has to turn off the one
    // it is about.
    void Start(const DateTime& now) {
        WriteCache(test::DocumentText(
            1, test::MakeData({{0, 2, "first"}, {3, 5, "second"}}, {{3}, {5}, {8, true}})));
        initializer = StartInitializer();
        clock->now = now;
        schedule = std::make_shared<WinStreakDataController>(initializer, model, clock);
        rules = std::make_shared<WinStreakSystemController>();
        core->SetCurrentLevel(20);
        rules->Construct(schedule, clock, std::make_shared<LevelResultDataModel>(), model,
                         std::make_shared<PlayerData>(), core, nullptr, nullptr);
        model->SetIsFirstStreakDone(true);
        settings->SetNotification(true);
        content.NotificationID = kId;
        content.NotificationBases = {
            {"Notification_WinStreak_Title_1", "Notification_WinStreak_Message_1"}};
        notification = std::make_unique<LocalNotificationWinStreak>(
            engine::Ref<LocalNotificationContentBaseSo>(&content));
        notification->Construct(center, nullptr, settings, clock, core, nullptr, schedule, rules);
    }
    // The delay the notification asked for, from the clock's now.
    std::string At(const DateTime& target, int id = kId) const {
        return std::to_string(id) + "@" +
               std::to_string(test::Unix(target) - test::Unix(clock->now));
    }

    std::shared_ptr<WinStreakInitializer> initializer;
    std::shared_ptr<WinStreakDataModel> model = std::make_shared<WinStreakDataModel>();
    std::shared_ptr<test::FakeWinStreakClock> clock = std::make_shared<test::FakeWinStreakClock>();
    std::shared_ptr<WinStreakDataController> schedule;
    std::shared_ptr<WinStreakSystemController> rules;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    std::shared_ptr<RecordingCenter> center = std::make_shared<RecordingCenter>();
    // The notification holds a reference to this member, so it is declared first and is destroyed
    // after the notification.
    LocalNotificationContentBaseSo content;
    std::unique_ptr<LocalNotificationWinStreak> notification;
};

TEST_F(LocalNotificationWinStreakTest, TheNextWindowsStartAndAWeekLater) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime target;
    };
    // With now at Tuesday 11:00 and the target at Thursday 08:00, the first delay is 45 hours and
    // the second, under id 4501, is 45 + 168 = 213 hours. A start equal to now no longer counts as
    // next, so the second case skips to Monday, 96 hours ahead.
    const DateTime monday = Anchor();
    for (const Case& c :
         {Case{"Tuesday: Thursday 08:00", monday.AddDays(1).AddHours(3), monday.AddDays(3)},
          Case{"exactly at Thursday's start: next Monday", monday.AddDays(3), monday.AddDays(7)},
          Case{"Friday, no later window this week", monday.AddDays(4).AddHours(1),
               monday.AddDays(7)}}) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so a fresh model and an emptied record keep
        // one case from leaking into the next.
        model = std::make_shared<WinStreakDataModel>();
        center->scheduled.clear();
        Start(c.now);
        ASSERT_TRUE(notification->IsSystemAvailable());
        notification->AddNewNotification();
        EXPECT_EQ(center->scheduled,
                  (std::vector<std::string>{At(c.target), At(c.target.AddDays(7), kId + 1)}));
    }
}

TEST_F(LocalNotificationWinStreakTest, NothingWhenSwitchedOffOrHiddenAndTheCancelTakesBothIds) {
    Start(Anchor().AddHours(1));
    settings->SetNotification(false);
    EXPECT_FALSE(notification->IsSystemAvailable());
    // Switched back on so that the next refusal can only come from the hidden run.
    settings->SetNotification(true);
    model->SetIsFirstStreakDone(false);
    EXPECT_FALSE(notification->IsSystemAvailable()) << "no run shown";
    // Cancelling works while the system is unavailable and nothing was scheduled, and it covers
    // the follow-up id as well.
    notification->CancelNotification();
    EXPECT_EQ(center->cancels, (std::vector<int>{kId, kId + 1}));
}

}  // namespace
}  // namespace pev
