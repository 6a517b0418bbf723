/*
 * Checks which notifications the full-life and new-life classes schedule and cancel when the app
 * pauses and resumes. A test builds a LifeRig with chosen lives, Wire constructs both
 * notifications over it, and Pause fires the signal they answer through the shared bus.
 * RecordingCenter keeps the resulting requests, and the assertions read its lists. Wire has to
 * come before Pause, because a signal fired earlier finds no listener.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/life/life_test_support.h"
#include "economy/notifications/local_notification_abstract_life_base.h"
#include "foundation/lifecycle/signal_application_pause.h"
#include "foundation/models/settings_data_model.h"
#include "platform/base/device_clock.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus.h"
#include "platform/di/signal_bus_installer.h"

namespace pev {
namespace {

using test::kS;
constexpr int kFullId = 4200;
constexpr int kNewId = 4100;

// What the lives asked of the centre, with fire times as seconds from the device's now.
class RecordingCenter : public INotificationCenter {
  public:
    struct Scheduled {
        int id;
        std::int64_t inSeconds;
    };
    // The recorded cancels share one list in call order, as "all", one id or "min..max", so a test
    // can check both form and order.
    void CancelAllNotifications() override { cancels.push_back("all"); }
    void CancelNotification(int id) override { cancels.push_back(std::to_string(id)); }
    void CancelMultipleNotificationWithID(int minId, int maxId) override {
        cancels.push_back(std::to_string(minId) + ".." + std::to_string(maxId));
    }
    // Like the local-time call below, this leaves no trace, so a request sent this way would be
    // missing from the recorded lists.
    void CancelNotificationWithList(const std::vector<int>&) override {}
    void ScheduleNotificationLocalTime(int, const std::string&, const std::string&,
                                       DateTime) override {}
    void ScheduleNotificationUtc(int id, const std::string& title, const std::string&,
                                 DateTime dateTime) override {
        // Turns the absolute fire time back into a delay from the device's now, rounded to the
        // nearest second.
        const double seconds = (dateTime - DeviceClock::UtcNow()).TotalSeconds();
        scheduled.push_back({id, static_cast<std::int64_t>(std::llround(seconds))});
        titles.push_back(title);
    }

    std::vector<Scheduled> scheduled;
    std::vector<std::string> titles;
    std::vector<std::string> cancels;
};

class LifeNotificationsTest : public ::testing::Test {
  protected:
    LifeNotificationsTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<SignalApplicationPause>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        fullContent.NotificationID = kFullId;
        fullContent.NotificationBases = {{"Full_Title", "Full_Message"}};
        newContent.NotificationID = kNewId;
        newContent.NotificationBases = {{"New_Title", "New_Message"}};
        settings->SetNotification(true);
    }

    // Replaces the pair wired to an earlier rig, so one test can run several rigs. The full-life
    // notification is constructed first, and the expected lists name its id first.
    void Wire(test::LifeRig& rig) {
        full = std::make_unique<LocalNotificationFullLife>(
            engine::Ref<LocalNotificationContentBaseSo>(&fullContent));
        full->Construct(center, bus, rig.controller, rig.model, settings);
        fresh = std::make_unique<LocalNotificationNewLife>(
            engine::Ref<LocalNotificationContentBaseSo>(&newContent));
        fresh->Construct(center, bus, rig.controller, rig.model, settings);
    }
    void Pause(bool paused) { bus->Fire(SignalApplicationPause{paused}); }
    // "id@seconds" for each scheduled notification, in order.
    std::vector<std::string> Schedule() const {
        std::vector<std::string> out;
        for (const auto& s : center->scheduled)
            out.push_back(std::to_string(s.id) + "@" + std::to_string(s.inSeconds));
        return out;
    }

    test::MockedNowScope device{kS};
    // The device clock stands still, so a slow run cannot shift the fire times it reports.
    DeviceClockOverrideScope deviceClock = DeviceClockOverrideScope::Fixed(DeviceClock::UtcNow());
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<RecordingCenter> center = std::make_shared<RecordingCenter>();
    std::shared_ptr<SettingsDataModel> settings = std::make_shared<SettingsDataModel>();
    // Both contents are declared before the notifications that refer to them, so they are
    // destroyed after them.
    LocalNotificationContentBaseSo fullContent;
    LocalNotificationContentBaseSo newContent;
    std::unique_ptr<LocalNotificationFullLife> full;
    std::unique_ptr<LocalNotificationNewLife> fresh;
};

TEST_F(LifeNotificationsTest, APauseSchedulesWhatTheLivesWillDo) {
    struct Case {
        const char* name;
        std::int64_t lives, cap, secondsLeft, unlimitedEnd;
        std::vector<std::string> expected;
    };
    // Full lives need the rest of the running period plus 900 s for each further life: 2 of 5 with
    // 300 s left gives 300 + 2 * 900 = 2100, and 0 of 8 with 120 s left gives 120 + 7 * 900 =
    // 6420. The new-life entry is expected only at 0 lives. The unlimited time ends at kS + 600,
    // which is ahead of the device's kS although the game clock already reads kS + 5000.
    const Case cases[] = {
        {"2/5 with 300 s left", 2, 5, 300, 0, {"4200@2100"}},
        {"0/5 with 120 s left", 0, 5, 120, 0, {"4200@3720", "4100@120"}},
        {"cap 8 at 0 lives", 0, 8, 120, 0, {"4200@6420", "4100@120"}},
        {"full lives", 5, 5, 0, 0, {}},
        {"unlimited time runs", 2, 5, 300, kS + 600, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        center->scheduled.clear();
        const std::int64_t now = kS + 5000;
        // With 300 s left the start lies 600 s before now, which is less than one 900 s period, so
        // no life is earned before the pause.
        const std::int64_t start =
            c.secondsLeft > 0 ? now - (900 - c.secondsLeft) : LifeController::kFullMarker;
        test::LifeRig rig(c.lives, c.cap, start, now, c.unlimitedEnd);
        Wire(rig);
        Pause(true);
        // The fire times are counted from the device's now; the game clock only gives the
        // cooldown.
        ASSERT_EQ(center->scheduled.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const auto at = c.expected[i].find('@');
            EXPECT_EQ(std::to_string(center->scheduled[i].id), c.expected[i].substr(0, at));
            EXPECT_NEAR(static_cast<double>(center->scheduled[i].inSeconds),
                        std::stod(c.expected[i].substr(at + 1)), 1.0);
        }
    }
}

TEST_F(LifeNotificationsTest, SwitchedOffNothingIsScheduledButAResumeStillCancels) {
    settings->SetNotification(false);
    // After 780 of 900 s at 0 lives, both notifications would be scheduled if the setting were on.
    test::LifeRig rig(0, 5, kS, kS + 780);
    Wire(rig);
    Pause(true);
    EXPECT_TRUE(center->scheduled.empty());
    Pause(false);
    // The range ends at 4100 + cap - 1, here 4104. The exact list also shows that the pause itself
    // cancelled nothing.
    EXPECT_EQ(center->cancels, (std::vector<std::string>{"4200", "4100..4104"}));
}

TEST_F(LifeNotificationsTest, TheNewLifeCancelRangeFollowsTheCap) {
    test::LifeRig rig(0, 8, kS, kS + 780);
    Wire(rig);
    Pause(false);
    EXPECT_EQ(center->cancels.back(), "4100..4107");
}

TEST_F(LifeNotificationsTest, DisposeEndsThePauseSubscription) {
    test::LifeRig rig(2, 5, kS, kS + 600);
    Wire(rig);
    full->Dispose();
    fresh->Dispose();
    // At 2 of 5 lives a live subscription would schedule 4200 here and cancel on the resume, so
    // both lists staying empty proves that Dispose worked.
    Pause(true);
    Pause(false);
    EXPECT_TRUE(center->scheduled.empty());
    EXPECT_TRUE(center->cancels.empty());
}

}  // namespace
}  // namespace pev
