/*
 * Boots the composed game over a saved player file, moves the game clock and sends an application
 * pause, then reads the file, the currency signals or the notification schedule to see which lives
 * were gained. The file must be written before Boot, and the clock moved after Boot but before the
 * pause. The expected values rest on one life per 900 seconds and a full count of five.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/installers/boot_road_fixture.h"
#include "economy/life/life_controller.h"
#include "economy/life/saved_lives.h"
#include "foundation/network_time/network_time_manager.h"
#include "foundation/time/unix_time.h"
#include "platform/di/signal_bus.h"
#include "platform/sdk/notifications.h"
#include "startup/signals/analytics_signals.h"

namespace pev {
namespace {

// The lives in the composed game: a saved "pyr", the project context and the real pause path.
class LifeSystemComposedTest : public test::BootRoadTest {
  protected:
    LifeSystemComposedTest() : start_(test::RecentLifeStart()) {}

    void WriteSavedLives(std::int64_t lives) { test::WriteSavedLives(lives, start_); }
    std::string SavedLives() { return test::SavedPlayerFile(); }
    void SetGameClock(std::int64_t seconds) {
        NetworkTimeManager::Instance()->SetMockUtcNow(
            DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(seconds));
    }

    // Read once and used for both the saved file and the expected times, so the two sides cannot
    // drift apart.
    std::int64_t start_;
};

TEST_F(LifeSystemComposedTest, APauseClosesTheElapsedPeriodsIntoTheSavedFile) {
    WriteSavedLives(3);
    Boot();
    std::vector<std::string> earned;
    auto bus = Project().Resolve<di::SignalBus>();
    auto sub = bus->Subscribe<IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency>(
        [&](const IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency& s) {
            earned.push_back(s.Source);
        });
    // Boot alone credits nothing, so the lives gained below come from the pause.
    ASSERT_NE(SavedLives().find(R"("_name":"Energy","_amount":3,)"), std::string::npos);

    // Two whole 900-second periods fit in 2000 seconds, so 3 lives become 5. At the full count the
    // file holds a fixed consume time, not one counted from start_.
    SetGameClock(start_ + 2000);
    world->Runtime().SendApplicationPause(true);
    const std::string full = R"("_name":"Energy","_amount":5,"_isUnlimited":false,)"
                             R"("_lastConsumeTime":253402300799)";
    EXPECT_NE(SavedLives().find(full), std::string::npos) << SavedLives();
    EXPECT_EQ(earned, (std::vector<std::string>{"", ""}));

    world->Runtime().SendApplicationPause(false);
    EXPECT_NE(SavedLives().find(full), std::string::npos);
    // Resuming with the clock unmoved must not pay the same periods again.
    EXPECT_EQ(earned.size(), 2u);
}

TEST_F(LifeSystemComposedTest, EachClosedPeriodReachesTheFileWithItsLife) {
    WriteSavedLives(1);
    Boot();
    // 1000 seconds close one period. The saved time moves to start_ + 900 and not to the moment of
    // the pause, so the spare 100 seconds count towards the next life: 900 - 100 = 800 remain.
    SetGameClock(start_ + 1000);
    world->Runtime().SendApplicationPause(true);
    EXPECT_NE(SavedLives().find(R"("_name":"Energy","_amount":2,"_isUnlimited":false,)"
                                R"("_lastConsumeTime":)" +
                                std::to_string(start_ + 900)),
              std::string::npos)
        << SavedLives();
    auto lives = Project().Resolve<LifeController>();
    EXPECT_EQ(lives->LifeCooldownDuration(), 800);
}

TEST_F(LifeSystemComposedTest, APauseLeavesOnlyTheFullLifeNotificationInTheLocalSchedule) {
    auto notifications = std::make_shared<sdk::LocalNotifications>(data.File("schedule.json"));
    sdk::INotifications::SetInstance(notifications);
    WriteSavedLives(2);
    Boot();
    SetGameClock(start_ + 600);
    world->Runtime().SendApplicationPause(true);

    // Of the life notifications (new-life from 4100, full-life 4200) only the full one is
    // left; the welcome-back series is scheduled beside them.
    std::vector<sdk::DeviceNotification> pending;
    for (const auto& p : notifications->Pending())
        if (p.id >= 4100 && p.id <= 4200) pending.push_back(p);
    // Cleared before the assertion, because a failing ASSERT returns at once and would leave this
    // instance installed for later tests.
    sdk::INotifications::SetInstance(nullptr);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 4200);
    // Going from 2 lives to 5 takes 3 * 900 = 2700 seconds from start_; 600 have passed, so 2100
    // remain.
    EXPECT_EQ(pending[0].fireTime,
              DateTimeSerializer::Timestamp::FromUnixTimeSecondsUtc(start_ + 600 + 2100));
}

}  // namespace
}  // namespace pev
