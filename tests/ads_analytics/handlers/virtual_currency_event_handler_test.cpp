// Earn and spend signals as one standard event per consumable of the change set.
#include "ads_analytics/handlers/virtual_currency_event_handler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads_analytics/handlers/recording_sinks.h"
#include "foundation/player_data/consumable_names.h"
#include "platform/base/device_clock.h"
#include "platform/di/container.h"
#include "platform/di/signal_bus_installer.h"
#include "platform/sdk/analytics.h"

namespace pev {
namespace {

using N = sdk::IMainAnalytics;
using Earn = IAnalyticVirtualCurrencyEvent::EarnVirtualCurrency;
using Spend = IAnalyticVirtualCurrencyEvent::SpendVirtualCurrency;

// The fixture pins the device clock to this Unix second. An unlimited item reported with the
// current time mixed in would be about 1.8 billion away from the plain 3600 expected below.
constexpr std::int64_t kNow = 1'800'000'000;

// Stands in for the concept data model. The handler is given this object once, in the fixture's
// constructor, and the field stays writable so that a test can change the room between two signals
// and see MetaStep follow it.
struct Room : IConceptDataModel {
    std::int32_t room = 3;
    std::int32_t currentConcept() const override { return room; }
};

// Builds one entry of a change set. The amount is a count for an ordinary item and a length in
// seconds once the unlimited flag is set, so the two kinds differ only in how the same number is
// read.
ConsumableData::ItemPtr Item(const char* name, std::int64_t amount, bool unlimited = false) {
    auto item = std::make_shared<ConsumableItem>(name, amount);
    item->SetIsUnlimited(unlimited);
    return item;
}

// Builds either signal, since both carry a source and a consumable list under the same names.
// Level fields and extra lists keep their defaults, so a test that needs them sets them on the
// returned signal before firing it.
template <class Signal>
Signal Change(std::vector<ConsumableData::ItemPtr> items, std::string source = "InApp") {
    Signal signal;
    signal.Source = std::move(source);
    signal.ConsumableData.ConsumableItems = std::move(items);
    return signal;
}

class VirtualCurrencyEventHandlerTest : public ::testing::Test {
  protected:
    // The order matters: both signals are declared before the container is built, the bus is
    // resolved from the built container, and the handler comes last because it takes the bus.
    VirtualCurrencyEventHandlerTest() {
        di::SignalBusInstaller::Install(*container);
        di::DeclareSignal<Earn>(*container);
        di::DeclareSignal<Spend>(*container);
        container->Build();
        bus = container->Resolve<di::SignalBus>();
        // The core level numbers 21, 4 and 2 differ from those the tests put into the signals, so
        // an expected list shows whether a value came from the core model or from the signal.
        core->SetCurrentLevel(21);
        core->SetCurrentLevelRevision(4);
        core->SetCurrentLevelSubLevels(2);
        handler = std::make_shared<VirtualCurrencyMapSceneEventHandler>(
            std::shared_ptr<IAnalyticsEvent>(primary), core, di::Optional<IConceptDataModel>(room),
            bus);
    }

    // Declared first, so the clock is already fixed while the other members are built and is
    // released only after they are gone.
    DeviceClockOverrideScope clock =
        DeviceClockOverrideScope::Fixed(DateTime::FromUnixSeconds(kNow));
    std::shared_ptr<di::Container> container = di::Container::Create();
    std::shared_ptr<di::SignalBus> bus;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<Room> room = std::make_shared<Room>();
    std::shared_ptr<test::RecordingSink> primary = std::make_shared<test::RecordingSink>();
    std::shared_ptr<VirtualCurrencyMapSceneEventHandler> handler;
};

TEST_F(VirtualCurrencyEventHandlerTest, AChangeOfThreeItemsSendsThreeEarnEventsWithTheSameSource) {
    // One signal mixes a currency, a booster and an unlimited period. The handler has to walk the
    // whole list in order and treat each item by itself, because the checks below go by position.
    bus->Fire(Change<Earn>({Item(ConsumableNames::VirtualCurrency, 50),
                            Item(ConsumableNames::GPBooster1, 2),
                            Item(ConsumableNames::UnlimitedEnergy, 3600, true)}));
    ASSERT_EQ(primary->sent.size(), 3u);
    const std::vector<std::pair<const char*, std::int64_t>> expected{
        {"Coin", 50}, {"Hammer", 2}, {"UnlimitedLife", 3600}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        const auto& e = primary->sent[i];
        EXPECT_EQ(e.name, N::kEventEarnVirtualCurrency);
        // The item name parameter takes the signal's source, while the consumable appears as the
        // currency name under its reporting name: GPBooster1 goes out as "Hammer" and
        // UnlimitedEnergy as "UnlimitedLife".
        EXPECT_EQ(e.texts,
                  (EventData::StringList{{N::kParameterItemName, "InApp"},
                                         {N::kParameterVirtualCurrencyName, expected[i].first}}));
        // No level fields of its own: the signal set none.
        EXPECT_EQ(e.longs,
                  (EventData::LongList{{"MetaStep", 3}, {N::kParameterValue, expected[i].second}}));
        EXPECT_EQ(e.doubles, EventData::DoubleList{});
    }
}

TEST_F(VirtualCurrencyEventHandlerTest, EarnSendsOnlyTheLevelFieldsItWasGivenThenTheSignalsLists) {
    struct Case {
        std::int32_t level, subLevel, revision, levelName;
        EventData::LongList front;
    };
    // A level field equal to 0 counts as not given and is left out. In the second row level,
    // sublevel and revision all drop out, but the level name -2 stays, so the test is for non-zero
    // and not for positive. In the third row the sublevel 0 disappears from between two fields
    // that remain, without disturbing their order.
    const std::vector<Case> cases{
        {12, 1, 3, 0, {{N::kParameterLevel, 12}, {"SubLevel", 1}, {"RevisionNumber", 3}}},
        {0, 0, 0, -2, {{N::kParameterLevelName, -2}}},
        {5, 0, 1, 7, {{N::kParameterLevel, 5}, {"RevisionNumber", 1}, {N::kParameterLevelName, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The sink belongs to the fixture and keeps adding up, so it is emptied before each case;
        // otherwise the size check would fail from the second case on.
        primary->sent.clear();
        auto signal = Change<Earn>({Item(ConsumableNames::MetaCurrency, 1)}, "level_win");
        signal.CurrentLevel = c.level;
        signal.SubLevel = c.subLevel;
        signal.RevisionNumber = c.revision;
        signal.LevelName = c.levelName;
        // One pair of each type, so that a list appended to the wrong parameter type, or dropped,
        // shows up in one of the three comparisons.
        signal.EventListsData = EventListsData(EventData::StringList{{"RewardType", "Paid"}},
                                               EventData::LongList{{"RewardStep", 4}},
                                               EventData::DoubleList{{"Multiplier", 1.5}});
        bus->Fire(signal);
        ASSERT_EQ(primary->sent.size(), 1u);
        // The full order is level fields, MetaStep, value, then the signal's own pairs. The first
        // case gives 12, 1, 3, then 3 for the room, 1 for the amount and 4 for RewardStep.
        auto longs = c.front;
        longs.insert(longs.end(), {{"MetaStep", 3}, {N::kParameterValue, 1}, {"RewardStep", 4}});
        EXPECT_EQ(primary->sent[0].longs, longs);
        EXPECT_EQ(primary->sent[0].texts,
                  (EventData::StringList{{N::kParameterItemName, "level_win"},
                                         {N::kParameterVirtualCurrencyName, "Star"},
                                         {"RewardType", "Paid"}}));
        EXPECT_EQ(primary->sent[0].doubles, (EventData::DoubleList{{"Multiplier", 1.5}}));
    }
}

TEST_F(VirtualCurrencyEventHandlerTest, SpendCarriesTheCoreLevelInItsOrderAndNoMetaStep) {
    // The source names what was bought, here a booster, and the 900 is what was paid. The reported
    // value stays positive; the event name alone marks it as a spend.
    auto signal = Change<Spend>({Item(ConsumableNames::VirtualCurrency, 900)}, "GPBooster2");
    signal.CurrentLevel = 99;  // the signal's level fields are not read
    signal.RevisionNumber = 99;
    // Only the long list is present. It has to be appended after the fixed fields even though the
    // text and double lists beside it are absent.
    signal.EventListsData =
        EventListsData(std::nullopt, EventData::LongList{{"Extra", 1}}, std::nullopt);
    bus->Fire(signal);
    ASSERT_EQ(primary->sent.size(), 1u);
    const auto& e = primary->sent[0];
    EXPECT_EQ(e.name, N::kEventSpendVirtualCurrency);
    EXPECT_EQ(e.texts, (EventData::StringList{{N::kParameterItemName, "GPBooster2"},
                                              {N::kParameterVirtualCurrencyName, "Coin"}}));
    // The level 21, revision 4 and sublevel 2 come from the core model, with the value placed
    // between revision and sublevel. Unlike an earn event, a level name of 0 is sent and not left
    // out.
    EXPECT_EQ(e.longs, (EventData::LongList{{N::kParameterLevelName, 0},
                                            {N::kParameterLevel, 21},
                                            {"RevisionNumber", 4},
                                            {N::kParameterValue, 900},
                                            {"SubLevel", 2},
                                            {"Extra", 1}}));
    EXPECT_EQ(e.doubles, EventData::DoubleList{}) << "an absent double list is sent empty";
}

// A change set's unlimited item is a period of seconds, never an end time; a negative one
// reports 0.
TEST_F(VirtualCurrencyEventHandlerTest, ANegativePeriodReportsZeroAndMetaStepFollowsTheRoom) {
    // The amount of -50 seconds is cut to 0, yet the event still goes out, so a spent period is
    // reported and not silently dropped.
    bus->Fire(Change<Earn>({Item(ConsumableNames::MPPowerUpUnlimited1, -50, true)}));
    // The room changes after the first signal and before the second. The expected 3 and then 4
    // show that the handler asks the model at each signal and keeps no copy from its construction.
    room->room = 4;
    bus->Fire(Change<Earn>({Item(ConsumableNames::Energy, 1)}));
    bus->Fire(Change<Earn>({}));  // an empty change set sends nothing
    // Three signals were fired but only two carried an item.
    ASSERT_EQ(primary->sent.size(), 2u);
    EXPECT_EQ(primary->sent[0].longs,
              (EventData::LongList{{"MetaStep", 3}, {N::kParameterValue, 0}}));
    EXPECT_EQ(primary->sent[1].longs,
              (EventData::LongList{{"MetaStep", 4}, {N::kParameterValue, 1}}));
}

TEST_F(VirtualCurrencyEventHandlerTest, ADisposedHandlerHearsNeitherSignal) {
    // Disposing must end both subscriptions. The handler object stays alive in the fixture, so
    // silence afterwards comes from the unsubscribing and not from the object being destroyed.
    handler->Dispose();
    bus->Fire(Change<Earn>({Item(ConsumableNames::VirtualCurrency, 5)}));
    bus->Fire(Change<Spend>({Item(ConsumableNames::VirtualCurrency, 5)}));
    EXPECT_TRUE(primary->sent.empty());
}

}  // namespace
}  // namespace pev
