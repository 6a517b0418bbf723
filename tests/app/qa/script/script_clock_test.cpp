#include "qa/script/script_clock.h"

#include <gtest/gtest.h>

#include "foundation/network_time/network_time_manager.h"
#include "platform/base/device_clock.h"
#include "platform/engine/game_object.h"
#include "support/scene_fixture.h"

namespace pev {
namespace {

DateTime Utc(int day, int hour, int minute, int second) {
    return DateTime(2025, 3, day, hour, minute, second, DateTimeKind::Utc);
}

// Both clocks of a scripted run, the device's and the game's, read the set instant plus the
// game time since; a later set moves both, backwards too, and the run's end gives them back.
TEST(ScriptClockTest, BothClocksReadTheSetInstantAndMoveWithGameTime) {
    test::EngineWorld world(1.0 / 60.0);
    auto* object = engine::GameObject::Create("NetworkTime");
    auto* network = object->AddComponent<NetworkTimeManager>();
    // A clock the game trusts: validated, reading ahead of the device's.
    network->isUsingNetworkTime = true;
    const DateTime before = DeviceClock::UtcNow();
    {
        ScriptClock clock(world.App().Loop());
        auto moving = clock.AttachTo(world.App().Loop());
        EXPECT_FALSE(clock.UtcNow());

        clock.Set(Utc(9, 20, 0, 0));
        EXPECT_EQ(DeviceClock::UtcNow(), Utc(9, 20, 0, 0));
        EXPECT_EQ(network->UtcNow(), Utc(9, 20, 0, 0));

        world.RunSeconds(90.0);
        world.RunFrame();
        const DateTime later = *clock.UtcNow();
        EXPECT_GE(later, Utc(9, 20, 1, 30));
        EXPECT_LT(later, Utc(9, 20, 1, 31));
        EXPECT_EQ(DeviceClock::UtcNow(), later) << "moved at the frame's start";
        EXPECT_EQ(network->UtcNow(), later);

        clock.Set(Utc(8, 7, 30, 0));
        EXPECT_EQ(DeviceClock::UtcNow(), Utc(8, 7, 30, 0)) << "backwards too";
        EXPECT_EQ(network->UtcNow(), Utc(8, 7, 30, 0));

        // The last second of the calendar: the clocks stop at its end.
        clock.Set(DateTime(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc));
        world.RunSeconds(3.0);
        world.RunFrame();
        EXPECT_EQ(DeviceClock::UtcNow().Ticks(), DateTime::MaxTicks);
    }
    EXPECT_GE(DeviceClock::UtcNow(), before) << "the real clock again";
    EXPECT_FALSE(network->MockUtcNow());
    engine::Object::Destroy(object);
    world.RunFrame();
}

}  // namespace
}  // namespace pev
