/*
 * Checks how items collected in a level become progress of the running daily event. Collect
 * signals on a shared bus raise the provider's count, and the provider answers each with a count
 * signal. At the win, SetDailyEventData() offers the count to the controller through the manager,
 * where it is held as temporary progress. The name of the last collected item decides whether the
 * count is credited.
 */
#include "live_events/daily_event/daily_event_gameplay_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "live_events/daily_event/daily_event_test_support.h"
#include "platform/di/signal_bus.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Collect = IPevSignalDailyEventGameplayEvents::DailyEventItemCollect;
using CollectCount = IPevSignalDailyEventGameplayEvents::DailyEventItemCollectCount;

class DailyEventGameplayProviderTest : public ::testing::Test {
  protected:
    DailyEventGameplayProviderTest() {
        bus->DeclareSignal<Collect>();
        bus->DeclareSignal<CollectCount>();
        // Stands in for a listener such as a counter on screen: it keeps each announced count in
        // the order it arrived.
        countSub = bus->Subscribe<CollectCount>(
            [this](const CollectCount& s) { counts.push_back(s.CollectCount); });
    }

    std::shared_ptr<di::SignalBus> bus = std::make_shared<di::SignalBus>();
    std::vector<int> counts;
    Subscription countSub;
};

TEST_F(DailyEventGameplayProviderTest, EachCollectedItemRaisesTheCountAndAnnouncesIt) {
    // Built with the bus alone, so it has neither manager nor catalogue and can only count.
    DailyEventGameplayProvider provider(bus);
    bus->Fire(Collect{"Flower"});
    bus->Fire(Collect{"Flower"});
    bus->Fire(Collect{"Star"});
    // One running total across all names: the "Star" continues from the two flowers and does not
    // start at 1.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(provider.EventItemCollectCount(), 3);
    EXPECT_EQ(provider.DailyEventTypeName(), "Star");
    EXPECT_EQ(provider.DailyEventType(), nullptr) << "no catalogue";
    provider.SetDailyEventData();  // no daily-event manager: nothing to hand the count to
    EXPECT_EQ(provider.EventItemCollectCount(), 3);
}

TEST_F(DailyEventGameplayProviderTest, ADisposedOrGoneProviderHearsNothing) {
    {
        DailyEventGameplayProvider provider(bus);
        provider.Dispose();
        bus->Fire(Collect{"Flower"});
        EXPECT_EQ(provider.EventItemCollectCount(), 0);
    }
    // An unnamed temporary, destroyed at the end of this statement without Dispose(), so its
    // destructor alone has to end the listening.
    DailyEventGameplayProvider{bus};
    bus->Fire(Collect{"Flower"});
    // The list belongs to the fixture, so this covers the signals fired in both halves.
    EXPECT_TRUE(counts.empty());
}

// The level's items offered to the event at the win, against the real controller and kinds.
TEST_F(DailyEventGameplayProviderTest, AWonLevelCreditsItsItemsOnlyToTheCurrentKind) {
    struct Case {
        const char* name;
        double day;  // D+0.5 "redColor", D+1.5 "blueColor", D+2.5 the gap
        std::vector<std::string> collected;
        // All of the items or none: five with "redColor" last give 5 although only one was red,
        // while four red ones followed by a blue give 0.
        int credited;
    };
    for (const Case& x : std::vector<Case>{
             {"nothing collected", 0.5, {}, 0},
             {"another kind", 1.5, {"redColor", "redColor"}, 0},
             {"a blank day", 2.5, {"redColor"}, 0},
             {"five, the last of the current kind",
              0.5,
              {"blueColor", "greenColor", "blueColor", "blueColor", "redColor"},
              5},
             {"five, the last of another kind",
              0.5,
              {"redColor", "redColor", "redColor", "redColor", "blueColor"},
              0},
         }) {
        test::DailyEventRig rig;
        rig.clock->now = test::DayD(x.day);
        rig.Manage();
        // A new provider for each row starts its count at zero, although the bus is shared by all
        // rows.
        DailyEventGameplayProvider provider(bus, std::shared_ptr<IDailyEventManager>(rig.manager),
                                            rig.kinds.catalogue);
        for (const auto& kind : x.collected) bus->Fire(Collect{kind});
        provider.SetDailyEventData();
        provider.SetDailyEventData();  // a second call must not count the items again
        // The credit is still temporary progress here; nothing has been taken into the player data
        // or the model.
        EXPECT_EQ(rig.controller->TempProgress(), x.credited) << x.name;
    }
}

TEST_F(DailyEventGameplayProviderTest, AnEventOfAKindTheGameDoesNotKnowIsClosedAndTheWinGoesOn) {
    std::vector<daily_event::Event> events;
    events.push_back(test::MakeEvent("purpleColor", 0, 1));
    events.push_back(test::MakeEvent("redColor", 1, 1));
    // Opened before the rig, so an error logged while the controller or the manager is built would
    // count too.
    test::LogCapture log;
    test::DailyEventRig rig(DailyEventEventData(1, 1, std::move(events)));
    rig.clock->now = test::DayD(0.5);
    rig.Manage();
    EXPECT_FALSE(rig.controller->IsEventAvailable());
    EXPECT_EQ(rig.manager->CurrentDailyEventItemKind(), std::nullopt) << "no event items spawn";
    DailyEventGameplayProvider provider(bus, std::shared_ptr<IDailyEventManager>(rig.manager),
                                        rig.kinds.catalogue);
    bus->Fire(Collect{"purpleColor"});
    // The whole course of a win is run, offering the count and both saves, to show that none of it
    // fails or writes anything for the unknown kind.
    provider.SetDailyEventData();
    rig.controller->SaveTempProgress();
    rig.controller->SaveData();
    EXPECT_EQ(rig.controller->TempProgress(), 0);
    EXPECT_EQ(rig.model->EventType(), std::nullopt) << "nothing written for an unknown kind";
    // The availability check, the item kind and the win all meet the unknown name, yet it is
    // reported once.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace pev
