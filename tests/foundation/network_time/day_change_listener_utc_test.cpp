/*
 * Drives two listener classes of the same name, one in pev and one in pev::network_time, through
 * engine frames while a mocked wall clock is moved by hand. The fixture subscribes a counter to
 * the listener's event, so each test moves the clock, runs frames and checks the count. Frames do
 * not move the mocked clock, which is why only the explicit steps can change the date.
 */
#include "foundation/network_time/day_change_listener_utc.h"

#include <memory>

#include <gtest/gtest.h>

#include "foundation/time/default_date_time_now_provider.h"
#include "foundation/time/mocked_now_scope.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

using engine::GameObject;

constexpr double kFrame = 0.25;
constexpr std::int64_t kDay = 86'400;
// 2024-01-01 23:59:58 UTC.
constexpr std::int64_t kBeforeMidnight = test::MockedNowScope::kDefaultNow + kDay - 2;

class DayChangeListenerUtcTest : public ::testing::Test {
  protected:
    template <class L>
    L* AddListener() {
        auto* listener = GameObject::Create("DayChange")->AddComponent<L>();
        sub = listener->DayChanged().Subscribe([this] { ++changes; });
        return listener;
    }
    void RunSeconds(double seconds) { world.App().RunSeconds(seconds, kFrame); }

    test::MockedNowScope now{kBeforeMidnight};
    test::EngineWorld world{kFrame};
    Subscription sub;
    int changes = 0;
};

TEST_F(DayChangeListenerUtcTest, FiresOnTheNextTickAfterTheUtcDateChangesEitherWay) {
    AddListener<DayChangeListenerUtc>();
    RunSeconds(3);
    EXPECT_EQ(changes, 0) << "enabling only takes the date";

    // From 23:59:58 this gives 00:00:01 on the next date; the count moves only once frames run.
    now.AdvanceSeconds(3);  // past midnight
    RunSeconds(1);
    EXPECT_EQ(changes, 1);
    RunSeconds(3);
    EXPECT_EQ(changes, 1) << "one change, one event";

    now.SetSeconds(kBeforeMidnight);  // the device clock goes back a day
    RunSeconds(1);
    EXPECT_EQ(changes, 2);

    now.AdvanceSeconds(1);  // same date
    RunSeconds(2);
    EXPECT_EQ(changes, 2);
}

TEST_F(DayChangeListenerUtcTest, TheAssignableVariantWaitsForItsClock) {
    auto* listener = AddListener<network_time::DayChangeListenerUtc>();
    // A whole day passes here with no clock to read, and it must not be reported later as a
    // change.
    now.AdvanceSeconds(kDay);
    RunSeconds(2);
    EXPECT_EQ(changes, 0) << "no clock assigned";

    listener->SetDateTimeNowProvider(DefaultDateTimeNowProvider::Instance());
    RunSeconds(2);
    EXPECT_EQ(changes, 0) << "the first date it reads is no change";
    now.AdvanceSeconds(kDay);
    RunSeconds(1);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace pev
