/*
 * Checks ConsumableData, a list of named balances that reports changes at two levels: each changed
 * item raises its own event, then the list raises one for the whole operation. Most tests start
 * from Balances, apply another list through Add, Remove or Set, and compare amounts and events.
 * The rest cover copying, moving, lookup and the JSON form. EventLog supplies the event order
 * where it matters.
 */
#include "foundation/player_data/consumable_data.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/player_data/consumable_names.h"
#include "foundation/time/mocked_now_scope.h"

namespace pev {
namespace {

// Records item and list events of one list in the order they arrive.
class EventLog {
  public:
    // Subscribes to the items present now, so items appended later leave no entry of their own.
    // The handlers capture this, so the log must stay at its address while it is subscribed.
    explicit EventLog(ConsumableData& data) {
        listSub_ =
            data.OnChanged([this, &data](ConsumableData& updated, const ConsumableData& old) {
                entries.push_back("list");
                // Comparing addresses shows that the handler receives the live list and not a
                // copy.
                updatedWasList = &updated == &data;
                // Kept as text, so the earlier state can be compared after the handler has
                // returned.
                oldText = old.ToString();
            });
        for (const auto& item : data.ConsumableItems) {
            itemSubs_.Add(item->OnChanged([this](ConsumableItem& updated, const ConsumableItem&) {
                entries.push_back(updated.Name());
            }));
        }
    }
    int ListEvents() const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), "list"));
    }

    // Holds item names, and "list" for a list event, so no item under test may itself be called
    // "list".
    std::vector<std::string> entries;
    bool updatedWasList = false;
    std::string oldText;

  private:
    // Both members keep the subscriptions for as long as the log lives.
    Subscription listSub_;
    SubscriptionBag itemSubs_;
};

// Energy starts full at 5 of 5, and the other two have no cap. Each call builds a new list, so a
// second call also serves as the expected unchanged state.
ConsumableData Balances() {
    return ConsumableData{
        ConsumableItem(ConsumableNames::VirtualCurrency, 80),
        ConsumableItem(ConsumableNames::Energy, 5, 5),
        ConsumableItem(ConsumableNames::MetaCurrency, 2),
    };
}

// A missing name gives -999 instead of a null dereference. Zero or -1 would be a poor marker, as
// real balances can be zero or negative.
std::int64_t AmountOf(const ConsumableData& data, const char* name) {
    auto item = data.Item(name);
    return item ? item->Amount() : -999;
}

class ConsumableDataTest : public ::testing::Test {
  protected:
    // Fixes the clock, so that consume times can be compared exactly.
    test::MockedNowScope now_;
};

TEST_F(ConsumableDataTest, AddAppliesItemByItemWithOneListEventAfterTheItemEvents) {
    ConsumableData data = Balances();
    EventLog log(data);
    data.Add(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 20),
                            ConsumableItem(ConsumableNames::MetaCurrency, 1)});
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), 100);
    EXPECT_EQ(AmountOf(data, ConsumableNames::MetaCurrency), 3);
    // Item events follow the order of the change list. Energy is not part of the change and stays
    // silent.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"VirtualCurrency", "MetaCurrency", "list"}));
    EXPECT_TRUE(log.updatedWasList);
    // The old state is the one before the whole Add, not one between the two items.
    EXPECT_EQ(log.oldText, Balances().ToString());
}

TEST_F(ConsumableDataTest, AddToAFullItemRaisesOnlyTheListEvent) {
    ConsumableData data = Balances();
    EventLog log(data);
    // The cap holds Energy at 5, so the item has no change to report, yet the list still raises
    // its event.
    data.Add(ConsumableData{ConsumableItem(ConsumableNames::Energy, 1)});
    EXPECT_EQ(AmountOf(data, ConsumableNames::Energy), 5);
    EXPECT_EQ(log.entries, std::vector<std::string>{"list"});
}

TEST_F(ConsumableDataTest, AddAppendsAnUnknownNameAsAPlainUncappedItem) {
    ConsumableData data = Balances();
    // The change carries a cap, an unlimited flag and a consume time. Only its name and amount may
    // reach the new item; the rest must come out as defaults.
    ConsumableItem change(ConsumableNames::GPBooster1, 3, 9);
    change.SetIsUnlimited(true);
    change.SetLastConsumeTime(55);
    data.Add(ConsumableData{change});

    ASSERT_EQ(data.ConsumableItems.size(), 4u);
    const auto& added = data.ConsumableItems.back();
    EXPECT_EQ(added->Name(), ConsumableNames::GPBooster1);
    EXPECT_EQ(added->Amount(), 3);
    EXPECT_EQ(added->MaxCount(), -1);
    EXPECT_FALSE(added->IsUnlimited());
    EXPECT_EQ(added->LastConsumeTime(), 0);
}

TEST_F(ConsumableDataTest, RemoveAndSetIgnoreUnknownNamesButStillRaiseOneListEvent) {
    // Unlike Add, neither operation may create an item for a name the list lacks.
    for (const bool remove : {true, false}) {
        ConsumableData data = Balances();
        EventLog log(data);
        ConsumableData change{ConsumableItem(ConsumableNames::GPBooster2, 1)};
        if (remove) {
            data.Remove(change);
        } else {
            data.Set(change);
        }
        EXPECT_EQ(data.ToString(), Balances().ToString()) << (remove ? "Remove" : "Set");
        EXPECT_EQ(log.entries, std::vector<std::string>{"list"}) << (remove ? "Remove" : "Set");
    }
}

TEST_F(ConsumableDataTest, RemoveAndSetUseTheItemRules) {
    ConsumableData data = Balances();
    // Remove does not stop at zero: 80 - 100 leaves -20, which makes the list invalid. Taking one
    // Energy from the full 5 stamps the item with the mocked time.
    data.Remove(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 100),
                               ConsumableItem(ConsumableNames::Energy, 1)});
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), -20);
    EXPECT_EQ(data.Item(ConsumableNames::Energy)->LastConsumeTime(), now_.Seconds());
    EXPECT_FALSE(data.IsValid());

    // Set replaces the amount but respects the cap, so 9 becomes 5 for Energy.
    data.Set(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 10),
                            ConsumableItem(ConsumableNames::Energy, 9)});
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), 10);
    EXPECT_EQ(AmountOf(data, ConsumableNames::Energy), 5);
    EXPECT_TRUE(data.IsValid());
}

TEST_F(ConsumableDataTest, AHandlerChangingTheSameListRaisesNoSecondListEvent) {
    ConsumableData data = Balances();
    int listEvents = 0;
    int coinEvents = 0;
    auto coinSub = data.Item(ConsumableNames::VirtualCurrency)
                       ->OnChanged([&](ConsumableItem&, const ConsumableItem&) { ++coinEvents; });
    auto sub = data.OnChanged([&](ConsumableData& updated, const ConsumableData&) {
        ++listEvents;
        // Adds only on the first event. If the list did raise a nested event, the count would
        // reach 2 and fail the test instead of recursing without end.
        if (listEvents == 1) {
            updated.Add(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 5)});
        }
    });

    data.Add(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 10)});
    // Both additions count, 80 + 10 + 5 = 95, and the item reports each of them; only the nested
    // list event is held back.
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), 95);
    EXPECT_EQ(listEvents, 1);
    EXPECT_EQ(coinEvents, 2);

    // The guard is down again once the handlers are done.
    data.Add(ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, 1)});
    EXPECT_EQ(listEvents, 2);
}

TEST_F(ConsumableDataTest, AThrowingHandlerDoesNotSilenceTheListForGood) {
    ConsumableData data = Balances();
    int calls = 0;
    auto sub = data.OnChanged([&](ConsumableData&, const ConsumableData&) {
        if (++calls == 1) throw std::runtime_error("listener failed");
    });
    // The exception leaves Add through the caller. The guard against nested events must be lowered
    // on that path too, or the next Add would raise nothing.
    EXPECT_THROW(data.Add(ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, 1)}),
                 std::runtime_error);
    data.Add(ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, 1)});
    EXPECT_EQ(calls, 2);
}

TEST_F(ConsumableDataTest, ValidityLooksAtEveryItem) {
    EXPECT_TRUE(ConsumableData().IsValid());
    EXPECT_TRUE(Balances().IsValid());
    // Zero is still valid; only a negative amount breaks validity, and an empty list has none.
    ConsumableData zero{ConsumableItem(ConsumableNames::VirtualCurrency, 0)};
    EXPECT_TRUE(zero.IsValid());
    ConsumableData data = Balances();
    // Goes straight into the vector, because one negative item at the end must be enough. Here -1
    // is the amount, not the "no cap" value.
    data.ConsumableItems.push_back(
        std::make_shared<ConsumableItem>(ConsumableNames::RemoveAds, -1));
    EXPECT_FALSE(data.IsValid());
}

TEST_F(ConsumableDataTest, CopyIsDeepAndCarriesNoSubscribers) {
    ConsumableData data = Balances();
    // Set before the log subscribes, so it cannot leave an entry in the log that is expected to
    // stay empty.
    data.Item(ConsumableNames::Energy)->SetLastConsumeTime(12);
    EventLog log(data);

    ConsumableData copy = data.Copy();
    ASSERT_EQ(copy.ConsumableItems.size(), 3u);
    EXPECT_EQ(copy.ToString(), data.ToString());
    EXPECT_NE(copy.Item(ConsumableNames::Energy).get(), data.Item(ConsumableNames::Energy).get());
    EXPECT_EQ(copy.Item(ConsumableNames::Energy)->LastConsumeTime(), 12);

    // Changes only the copy. A shared item would alter the original's 80, and a copied
    // subscription would reach the log.
    copy.Add(ConsumableData{ConsumableItem(ConsumableNames::VirtualCurrency, 1)});
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), 80);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ConsumableDataTest, LookupTakesTheFirstExactName) {
    // Two entries share a name and a third differs only in case, so a lookup that ignored case or
    // took the last match would show.
    ConsumableData data{ConsumableItem("Energy", 1), ConsumableItem("Energy", 2),
                        ConsumableItem("energy", 3)};
    EXPECT_EQ(data.Item("Energy")->Amount(), 1);
    EXPECT_EQ(data["energy"]->Amount(), 3);
    EXPECT_EQ(data.Item("ENERGY"), nullptr);
    EXPECT_EQ(data.Item(""), nullptr);

    // Add uses the same first match: 1 + 10 = 11, while the second "Energy" keeps 2.
    data.Add(ConsumableData{ConsumableItem("Energy", 10)});
    EXPECT_EQ(data.ConsumableItems[0]->Amount(), 11);
    EXPECT_EQ(data.ConsumableItems[1]->Amount(), 2);
}

TEST_F(ConsumableDataTest, ItemHandlesStayValidWhileTheListGrows) {
    ConsumableData data = Balances();
    // The list stores shared pointers, so when the vector reallocates only the pointers move and
    // this handle still refers to the item in the list.
    auto coins = data.Item(ConsumableNames::VirtualCurrency);
    for (int i = 0; i < 50; ++i) {
        data.Add(ConsumableData{ConsumableItem("Extra" + std::to_string(i), 1)});
    }
    coins->Add(1);
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), 81);
}

TEST_F(ConsumableDataTest, AListAddedToItselfDoublesEachAmount) {
    ConsumableData data{ConsumableItem(ConsumableNames::VirtualCurrency, 80),
                        ConsumableItem(ConsumableNames::MetaCurrency, 2)};
    // Source and target are the same object. Every name is found, so nothing is appended to the
    // vector while it is being read.
    data.Add(data);
    EXPECT_EQ(AmountOf(data, ConsumableNames::VirtualCurrency), 160);
    EXPECT_EQ(AmountOf(data, ConsumableNames::MetaCurrency), 4);
}

TEST_F(ConsumableDataTest, AMovedListTakesItsSubscribersAlong) {
    ConsumableData data = Balances();
    int events = 0;
    auto sub = data.OnChanged([&](ConsumableData&, const ConsumableData&) { ++events; });
    // Subscriptions follow the contents: the handler now hears changes of moved and none of data.
    ConsumableData moved = std::move(data);
    moved.Add(ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, 1)});
    EXPECT_EQ(events, 1);

    // The emptied list stays usable and silent.
    data.Add(ConsumableData{ConsumableItem(ConsumableNames::MetaCurrency, 1)});
    EXPECT_EQ(events, 1);
    // The move left no items behind, so MetaCurrency was unknown and got appended as the only
    // entry.
    EXPECT_EQ(data.ConsumableItems.size(), 1u);
}

TEST_F(ConsumableDataTest, SavedFormKeepsTheFieldNamesInOrder) {
    ConsumableData data{ConsumableItem(ConsumableNames::Energy, 4, 5)};
    data.Item(ConsumableNames::Energy)->SetLastConsumeTime(1'704'067'200);
    // For an unlimited item the amount is an end time in Unix seconds, here 3,600 after the
    // consume time above.
    ConsumableItem unlimited(ConsumableNames::UnlimitedEnergy, 1'704'070'800);
    unlimited.SetIsUnlimited(true);
    data.ConsumableItems.push_back(std::make_shared<ConsumableItem>(unlimited));

    // Compared as exact text, so renaming or reordering a saved field fails here even if reading
    // it back still works.
    const std::string text = json::Serialize(data);
    EXPECT_EQ(
        text,
        R"({"ConsumableItems":[)"
        R"({"_name":"Energy","_amount":4,"_isUnlimited":false,"_lastConsumeTime":1704067200,"_maxCount":5},)"
        R"({"_name":"UnlimitedEnergy","_amount":1704070800,"_isUnlimited":true,"_lastConsumeTime":0,"_maxCount":-1}]})");

    ConsumableData read;
    ASSERT_TRUE(json::DeserializeInto(text, read));
    EXPECT_EQ(read.ToString(), data.ToString());
    EXPECT_EQ(read.Item(ConsumableNames::Energy)->LastConsumeTime(), 1'704'067'200);
    EXPECT_TRUE(read.Item(ConsumableNames::UnlimitedEnergy)->IsUnlimited());
}

TEST_F(ConsumableDataTest, ReadingADamagedListKeepsWhatIsUsable) {
    ConsumableData read;
    // Three of the four entries are damaged, one warning each: 7 and null are dropped, while
    // Energy stays with its cap of 5 and the default amount 0 in place of "five".
    auto report = json::DeserializeInto(
        R"({"ConsumableItems":[{"_name":"VirtualCurrency","_amount":80},7,null,)"
        R"({"_name":"Energy","_amount":"five","_maxCount":5}]})",
        read);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->warnings.size(), 3u);
    ASSERT_EQ(read.ConsumableItems.size(), 2u);
    EXPECT_EQ(AmountOf(read, ConsumableNames::VirtualCurrency), 80);
    EXPECT_EQ(read.Item(ConsumableNames::VirtualCurrency)->MaxCount(), -1);
    EXPECT_FALSE(read.Item(ConsumableNames::VirtualCurrency)->IsUnlimited());
    EXPECT_EQ(AmountOf(read, ConsumableNames::Energy), 0);
    EXPECT_EQ(read.Item(ConsumableNames::Energy)->MaxCount(), 5);

    ConsumableData wrongKind;
    // Damage inside the list is tolerated, but a root that is not an object fails the whole read.
    EXPECT_FALSE(json::DeserializeInto("[1,2]", wrongKind));
}

}  // namespace
}  // namespace pev
