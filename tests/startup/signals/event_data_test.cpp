/*
 * Checks how EventData holds an analytics event, made either from a token with an optional price
 * or from a name with parameter lists. The tests concentrate on identity and absence: which list
 * object an event hands out, and whether a list is empty or not there at all.
 */
#include "startup/signals/event_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace pev {
namespace {

TEST(EventDataTest, TokenEventsCarryTheirRevenueAndShareTheEmptyLists) {
    const EventData token("abc123");
    const EventData paid("def456", 4.99, "EUR");
    EXPECT_EQ(token.Token(), "abc123");
    EXPECT_TRUE(token.EventName().empty());
    EXPECT_EQ(token.LocalizedPrice(), 0.0);
    EXPECT_TRUE(token.IsoCurrencyCode().empty());
    EXPECT_EQ(paid.LocalizedPrice(), 4.99);
    EXPECT_EQ(paid.IsoCurrencyCode(), "EUR");
    // Addresses are compared, not contents: events made from a token point at one shared static
    // object instead of holding lists of their own.
    EXPECT_EQ(token.GetEventListsData(), &EventListsData::Empty);
    EXPECT_EQ(paid.GetEventListsData(), &EventListsData::Empty);
    EXPECT_EQ(EventListsData::Empty, EventListsData{});
}

TEST(EventDataTest, NamedEventsHoldTheirListsInOrderOrTheGivenObjectItself) {
    // The key "Source" is given twice on purpose. The lists are sequences of pairs, so both
    // entries stay, in the given order.
    const EventData named("EventAssetBalance", {{"Source", "map"}, {"Source", "shop"}},
                          {{AnalyticsNames::kLevelParameter, 12}}, {{"Ratio", 0.5}});
    EXPECT_EQ(named.EventName(), "EventAssetBalance");
    EXPECT_TRUE(named.Token().empty());
    ASSERT_NE(named.GetEventListsData(), nullptr);
    EXPECT_EQ(named.GetEventListsData()->Parameters,
              (EventData::StringList{{"Source", "map"}, {"Source", "shop"}}));
    EXPECT_EQ(named.GetEventListsData()->LongParameters, (EventData::LongList{{"level", 12}}));
    EXPECT_EQ(named.GetEventListsData()->DoubleParameters, (EventData::DoubleList{{"Ratio", 0.5}}));

    auto lists = std::make_shared<EventListsData>();
    const EventData kept("store_open", lists);
    EXPECT_EQ(kept.GetEventListsData(), lists.get());
    // A null list object is kept as null and not replaced by the shared empty one, so readers of
    // named events must allow for null.
    EXPECT_EQ(EventData("no_lists", nullptr).GetEventListsData(), nullptr);
}

TEST(EventDataTest, AListIsEmptyWhenGivenAsBracesAndAbsentWhenGivenAsNothing) {
    const EventData empty("empty", {}, {}, {});
    ASSERT_TRUE(empty.GetEventListsData()->LongParameters.has_value());
    EXPECT_TRUE(empty.GetEventListsData()->LongParameters->empty());
    const EventData absent("absent", {{"adID", "x"}}, std::nullopt, std::nullopt);
    EXPECT_FALSE(absent.GetEventListsData()->LongParameters.has_value());
    EXPECT_FALSE(absent.GetEventListsData()->DoubleParameters.has_value());
    EXPECT_EQ(absent.GetEventListsData()->Parameters, (EventData::StringList{{"adID", "x"}}));

    EventListsData lists(EventData::StringList{{"a", "b"}}, std::nullopt, EventData::DoubleList{});
    // Clear empties the lists that are present but does not create or remove any.
    lists.Clear();
    EXPECT_TRUE(lists.Parameters->empty());
    EXPECT_FALSE(lists.LongParameters.has_value()) << "an absent list stays absent";
    // The shared object must still equal a default one after another instance was cleared.
    EXPECT_EQ(EventListsData::Empty, EventListsData());
}

}  // namespace
}  // namespace pev
