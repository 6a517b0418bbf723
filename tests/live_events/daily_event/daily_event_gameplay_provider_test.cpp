#include "live_events/daily_event/daily_event_gameplay_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/di/signal_bus.h"

namespace pev {
namespace {

using Collect = IPevSignalDailyEventGameplayEvents::DailyEventItemCollect;
using CollectCount = IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount;

class DailyEventGameplayProviderTest : public ::testing::Test {
  protected:
    DailyEventGameplayProviderTest() {
        bus->DeclareSignal<Collect>();
        bus->DeclareSignal<CollectCount>();
        countSub = bus->Subscribe<CollectCount>(
            [this](const CollectCount& s) { counts.push_back(s.CollectCount); });
    }

    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::vector<int> counts;
    Subscription countSub;
};

TEST_F(DailyEventGameplayProviderTest, EachCollectedItemRaisesTheCountAndAnnouncesIt) {
    DailyEventGameplayProvider provider(bus);
    bus->Fire(Collect{"Flower"});
    bus->Fire(Collect{"Flower"});
    bus->Fire(Collect{"Star"});
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(provider.EventItemCollectCount(), 3);
    EXPECT_EQ(provider.DailyEventType(), "Star");
    provider.SetDailyEventData();  // no daily-event manager in the game yet: nothing changes
    EXPECT_EQ(provider.EventItemCollectCount(), 3);
}

TEST_F(DailyEventGameplayProviderTest, ADisposedOrGoneProviderHearsNothing) {
    {
        DailyEventGameplayProvider provider(bus);
        provider.Dispose();
        bus->Fire(Collect{"Flower"});
        EXPECT_EQ(provider.EventItemCollectCount(), 0);
    }
    DailyEventGameplayProvider{bus};
    bus->Fire(Collect{"Flower"});
    EXPECT_TRUE(counts.empty());
}

}  // namespace
}  // namespace pev
