// The battle pass's three reminders through the notification framework: scheduled when the
// app goes to the background, at offsets from the pass's end, and cancelled when it is back.

#include "live_events/battle_pass/notifications/local_notification_battle_pass.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/lifecycle/signal_application_pause.h"
#include "live_events/battle_pass/battle_pass_test_support.h"
#include "platform/base/time_zone.h"
#include "ui/notifications/recording_notification_center.h"

namespace pev {
namespace {

using test::UnixOf;
// The ids tell the reminders apart in the recorded schedules and cancels.
constexpr int kFinish = 4400;
constexpr int kStart = 4401;
constexpr int kUnclaimed = 4402;
// At UTC+1 the fire times move by 2 hours, out of the night.
constexpr std::int64_t kNight = 7200;
// The finish reminder is due this long before the pass ends, the start reminder eight hours after
// the end.
constexpr std::int64_t kThreeDays = 259200;
constexpr std::int64_t kEightHours = 28800;

class LocalNotificationBattlePassTest : public test::BattlePassFixture {
  protected:
    // Create comes before the reminders, which take the controller it builds. Notifications
    // switched on and the tutorial shown are both needed before anything is scheduled, so tests of
    // a refusal take one of them away.
    LocalNotificationBattlePassTest() {
        signalBus->DeclareSignal<SignalApplicationPause>();
        Create();
        settings->SetNotification(true);
        ShowTutorial();
        Make<LocalNotificationBattlePassFinish>(kFinish, "Finish");
        Make<LocalNotificationBattlePassStart>(kStart, "Start");
        Make<LocalNotificationBattlePassUnclaimed>(kUnclaimed, "Unclaimed");
    }
    // Disposes the reminders while the signal bus and the controller they were given still exist.
    ~LocalNotificationBattlePassTest() override {
        for (auto& n : notifications) n->Dispose();
    }

    template <class T>
    void Make(int id, const std::string& kind) {
        auto content = std::make_unique<LocalNotificationContentBaseSo>();
        content->NotificationID = id;
        content->NotificationBases = {{"Notification_BattlePass_" + kind + "_Title_1",
                                       "Notification_BattlePass_" + kind + "_Message_1"}};
        auto notification =
            std::make_unique<T>(engine::Ref<LocalNotificationContentBaseSo>(content.get()));
        // Each reminder gets the `tutorials` and `settings` that the fixture holds at this moment;
        // pointing the fixture at another object later does not reach it.
        notification->Construct(center, signalBus, pass, settings, tutorials);
        contents.push_back(std::move(content));
        notifications.push_back(std::move(notification));
    }
    void Pause(bool paused) { signalBus->Fire(SignalApplicationPause{paused}); }
    std::vector<std::string> PausedSchedules() {
        // Cleared first, so the result holds just what this one pause scheduled.
        center->scheduled.clear();
        Pause(true);
        return center->scheduled;
    }
    static std::string At(int id, std::int64_t seconds) {
        return std::to_string(id) + "@" + std::to_string(seconds);
    }

    // Fixes the zone at UTC+1 for the whole test, whatever the machine uses. As a member it is in
    // force before the constructor's body runs.
    TimeZoneOverrideScope zone{TimeSpan::FromHours(1)};
    std::shared_ptr<test::RecordingNotificationCenter> center =
        std::make_shared<test::RecordingNotificationCenter>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    // Declared before `notifications` and so destroyed after them, since each reminder refers to
    // its content by a plain pointer. The unique_ptr keeps that address valid when the vector
    // grows.
    std::vector<std::unique_ptr<LocalNotificationContentBaseSo>> contents;
    std::vector<std::unique_ptr<LocalNotificationBattlePass>> notifications;
};

TEST_F(LocalNotificationBattlePassTest, TheRemindersFollowThePassesEndAndItsUnclaimedRewards) {
    struct Case {
        const char* what;
        std::int64_t now;
        std::int32_t keys;
        bool unclaimed;
    };
    // The end the controller must arrive at for a pass started on 10 March at noon, which leaves
    // 21 days and 20 hours, or 1886400 seconds. The check of RemainingTime below ties the two
    // together.
    const std::int64_t end = UnixOf(2026, 4, 1, 8);
    for (const Case& c :
         {Case{"three weeks left, nothing to claim", UnixOf(2026, 3, 10, 12), 0, false},
          Case{"three weeks left, rewards earned", UnixOf(2026, 3, 10, 12), 21, true},
          Case{"two days left, nothing to claim", end - 2 * 86400, 0, false},
          Case{"two days left, rewards earned", end - 2 * 86400, 21, true}}) {
        SCOPED_TRACE(c.what);
        // Each case starts the pass again on the same fixture, so the key count left by the case
        // before is overwritten.
        StartAt(UnixOf(2026, 3, 10, 12), c.keys);
        clock->now = c.now;
        ASSERT_EQ(pass->UnclaimedRewardCount() != 0, c.unclaimed);
        const std::int64_t left = end - c.now;
        ASSERT_EQ(pass->RemainingTime(), left);
        std::vector<std::string> expected;
        // With three weeks left this is 1886400 - 259200 + 7200 = 1634400. With two days left,
        // 172800 - 259200 is negative, so the moment has passed and no finish reminder is
        // expected.
        if (left - kThreeDays > 0) expected.push_back(At(kFinish, left - kThreeDays + kNight));
        // The other two exclude each other: rewards waiting bring the unclaimed reminder at the
        // end, otherwise the start reminder comes eight hours later.
        if (c.unclaimed)
            expected.push_back(At(kUnclaimed, left + kNight));
        else
            expected.push_back(At(kStart, left + kNight + kEightHours));
        EXPECT_EQ(PausedSchedules(), expected);
    }
    EXPECT_EQ(center->titles.back(), "Rewards are waiting!") << "the content's text, localised";

    center->cancels.clear();
    Pause(false);
    // Coming back cancels the three ids whether or not they were scheduled; the last case had
    // scheduled only the unclaimed one.
    EXPECT_EQ(center->cancels, (std::vector<int>{kFinish, kStart, kUnclaimed}));
}

TEST_F(LocalNotificationBattlePassTest, NothingWithNotificationsOffOrBeforeThePassTutorial) {
    // 21 keys leave rewards to claim and three weeks to go, so reminders would be due if the
    // settings and the tutorial allowed them.
    StartAt(clock->now, 21);
    settings->SetNotification(false);
    EXPECT_TRUE(PausedSchedules().empty());
    settings->SetNotification(true);
    tutorials = std::make_shared<TutorialDataModel>();
    // The reminders already built still hold the old tutorials, so they are dropped and made again
    // with the empty ones.
    notifications.clear();
    Make<LocalNotificationBattlePassFinish>(kFinish, "Finish");
    Make<LocalNotificationBattlePassUnclaimed>(kUnclaimed, "Unclaimed");
    EXPECT_TRUE(PausedSchedules().empty()) << "the pass tutorial not shown yet";
}

TEST_F(LocalNotificationBattlePassTest, WithoutTheNightCorrectionEachIsScheduledUncorrected) {
    // Takes over from the fixture's zone until the test ends and throws on each lookup, so the
    // night correction cannot be worked out.
    TimeZoneOverrideScope broken(
        [](const DateTime&) -> TimeSpan { throw std::runtime_error("no time zone data"); });
    StartAt(clock->now, 0);
    const std::int64_t left = pass->RemainingTime();
    EXPECT_EQ(PausedSchedules(),
              (std::vector<std::string>{At(kFinish, left - kThreeDays), At(kStart, left)}))
        << "the start reminder without its eight hours too";
    EXPECT_TRUE(log.Contains(LocalNotificationBattlePassFinish::kException));
    EXPECT_TRUE(log.Contains(LocalNotificationBattlePassStart::kException));

    // With rewards waiting, the unclaimed reminder takes the start reminder's place, which brings
    // its own fallback under test.
    passModel->SetTempKeyCount(21);
    ASSERT_NE(pass->UnclaimedRewardCount(), 0);
    EXPECT_EQ(PausedSchedules(),
              (std::vector<std::string>{At(kFinish, left - kThreeDays), At(kUnclaimed, left)}));
    EXPECT_TRUE(log.Contains(LocalNotificationBattlePassUnclaimed::kException));
    EXPECT_TRUE(log.Contains("no time zone data")) << "the cause is logged with it";
}

}  // namespace
}  // namespace pev
