/*
 * Pins down the player model without any save file: its JSON form, its change events and its three
 * ways of copying. Copy makes an independent model, CopyInto updates an existing one and announces
 * it, and CopyValuesInto merges item by item. Which objects are kept and which replaced matters as
 * much as the values, since listeners are attached to a particular model, list or item.
 */
#include "foundation/models/player_data.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/json_fields.h"

namespace pev {
namespace {

std::shared_ptr<ConsumableItem> Item(const std::string& name, std::int64_t amount,
                                     std::int64_t cap = -1) {
    return std::make_shared<ConsumableItem>(name, amount, cap);
}

// Pushes the given pointers straight into the vector, so the model shares these items with the
// caller and no list event is raised.
PlayerData With(std::initializer_list<std::shared_ptr<ConsumableItem>> items) {
    PlayerData data;
    for (const auto& item : items) data.ConsumableData().ConsumableItems.push_back(item);
    return data;
}

TEST(PlayerDataTest, SavesTheListAndTheVersionUnderTheirFieldNames) {
    PlayerData data = With({Item("Energy", 5, 5)});
    data.ConsumableData().ConsumableItems[0]->SetLastConsumeTime(1700000000);
    data.SetItemVersion(3);
    EXPECT_EQ(json::Serialize(data),
              R"({"_consumableData":{"ConsumableItems":[{"_name":"Energy","_amount":5,)"
              R"("_isUnlimited":false,"_lastConsumeTime":1700000000,"_maxCount":5}]},)"
              R"("_itemVersion":3,"_paidWin":{"_level":0,"_grants":[]}})");

    PlayerData read;
    // Comparing the two texts covers every saved field at once, including the stamp and the cap.
    ASSERT_TRUE(json::DeserializeInto(json::Serialize(data), read));
    EXPECT_EQ(json::Serialize(read), json::Serialize(data));
}

TEST(PlayerDataTest, SettersRaiseOnChangedWithTheOldValueEvenWhenUnchanged) {
    PlayerData data = With({Item("VirtualCurrency", 10)});
    int raised = 0;
    int oldVersion = -1;
    auto sub = data.OnChanged([&](PlayerData& updated, const PlayerData& old) {
        ++raised;
        EXPECT_EQ(&updated, &data);
        oldVersion = old.ItemVersion();
    });
    // The version is 0 already, and the event must come all the same.
    data.SetItemVersion(0);
    EXPECT_EQ(raised, 1);
    data.SetItemVersion(4);
    EXPECT_EQ(raised, 2);
    // The listener overwrites this on each event, so it holds the version from before the change
    // to 4.
    EXPECT_EQ(oldVersion, 0);

    data.SetConsumableData(pev::ConsumableData{ConsumableItem("MetaCurrency", 2)});
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(data.ConsumableData().Item("MetaCurrency")->Amount(), 2);
    // The list was replaced, not merged, and looking up a name that is not in it gives null.
    EXPECT_EQ(data.ConsumableData().Item("VirtualCurrency"), nullptr);
}

TEST(PlayerDataTest, CopyIsDeepAndCarriesNoListeners) {
    PlayerData data = With({Item("VirtualCurrency", 10)});
    data.SetItemVersion(2);
    int raised = 0;
    auto sub = data.OnChanged([&](PlayerData&, const PlayerData&) { ++raised; });
    PlayerData copy = data.Copy();
    // Changes the copy at both depths, an item and the model itself. With shared items the
    // original's 10 would have become 99.
    copy.ConsumableData().Item("VirtualCurrency")->SetAmount(99);
    copy.SetItemVersion(8);
    EXPECT_EQ(data.ConsumableData().Item("VirtualCurrency")->Amount(), 10);
    EXPECT_EQ(data.ItemVersion(), 2);
    EXPECT_EQ(raised, 0);
}

TEST(PlayerDataTest, CopyIntoWithEqualCountsCopiesAmountsOnlyAndRaisesOnce) {
    PlayerData source = With({Item("VirtualCurrency", 120), Item("Energy", 2, 5)});
    source.ConsumableData().Item("Energy")->SetLastConsumeTime(500);
    // Same number of items as the source but other caps, so that a copied cap would be noticed:
    // 1000 against -1, and 9 against 5.
    PlayerData target = With({Item("VirtualCurrency", 0, 1000), Item("Energy", 5, 9)});

    int targetEvents = 0;
    std::int64_t oldCoins = -1;
    auto sub = target.OnChanged([&](PlayerData&, const PlayerData& old) {
        ++targetEvents;
        // Reads the amount through the old model during the event. It must be a deep copy from
        // before the change; sharing items with the target would give 120 here and not 0.
        oldCoins = old.ConsumableData().Item("VirtualCurrency")->Amount();
    });
    int listEvents = 0;
    auto listSub = target.ConsumableData().OnChanged(
        [&](pev::ConsumableData&, const pev::ConsumableData&) { ++listEvents; });

    source.CopyInto(target);

    EXPECT_EQ(targetEvents, 1);
    EXPECT_EQ(oldCoins, 0);
    EXPECT_EQ(target.ConsumableData().Item("VirtualCurrency")->Amount(), 120);
    EXPECT_EQ(target.ConsumableData().Item("Energy")->Amount(), 2);
    // Caps and stamps of the target stay; no list or item events.
    EXPECT_EQ(target.ConsumableData().Item("VirtualCurrency")->MaxCount(), 1000);
    EXPECT_EQ(target.ConsumableData().Item("Energy")->MaxCount(), 9);
    EXPECT_EQ(target.ConsumableData().Item("Energy")->LastConsumeTime(), 0);
    EXPECT_EQ(listEvents, 0);
    // The target kept its list object: its listeners still hear it.
    target.ConsumableData().Add(pev::ConsumableData{ConsumableItem("VirtualCurrency", 1)});
    EXPECT_EQ(listEvents, 1);
}

TEST(PlayerDataTest, CopyIntoWithDifferentCountsReplacesTheTargetList) {
    PlayerData source = With({Item("VirtualCurrency", 120, 1000), Item("Energy", 2, 5)});
    // Its list is empty while the source has two items, and it is this difference in count that
    // leads to a replaced list.
    PlayerData target;  // the display copy before its first synchronisation
    int targetEvents = 0;
    auto sub = target.OnChanged([&](PlayerData&, const PlayerData&) { ++targetEvents; });
    int oldListEvents = 0;
    auto listSub = target.ConsumableData().OnChanged(
        [&](pev::ConsumableData&, const pev::ConsumableData&) { ++oldListEvents; });

    source.CopyInto(target);

    EXPECT_EQ(targetEvents, 1);
    ASSERT_EQ(target.ConsumableData().ConsumableItems.size(), 2u);
    // The cap arrives with the item here, unlike in the case of equal counts, where the target
    // keeps its own.
    EXPECT_EQ(target.ConsumableData().Item("VirtualCurrency")->MaxCount(), 1000);
    // A deep copy: the source's items are not shared.
    EXPECT_NE(target.ConsumableData().Item("Energy"), source.ConsumableData().Item("Energy"));
    // The listener of the replaced list is not carried over.
    target.ConsumableData().Add(pev::ConsumableData{ConsumableItem("Energy", 1)});
    EXPECT_EQ(oldListEvents, 0);
}

TEST(PlayerDataTest, CopyValuesIntoMatchesByIndexThenByNameAndAppendsTheRest) {
    // At index 0 the source has A and the target B, so A is looked up by name and found at index
    // 1; B is found at index 0 the same way. C has no match and is appended, giving B 2, A 1, C 3
    // in the target's own order.
    PlayerData source = With({Item("A", 1), Item("B", 2), Item("C", 3)});
    PlayerData target = With({Item("B", 0, 10), Item("A", 0, 10)});
    source.CopyValuesInto(target);
    const auto& items = target.ConsumableData().ConsumableItems;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Name(), "B");
    EXPECT_EQ(items[0]->Amount(), 2);
    EXPECT_EQ(items[1]->Name(), "A");
    EXPECT_EQ(items[1]->Amount(), 1);
    // A matched item only takes the amount and keeps the target's cap of 10.
    EXPECT_EQ(items[1]->MaxCount(), 10);
    EXPECT_EQ(items[2]->Name(), "C");
    EXPECT_EQ(items[2]->Amount(), 3);
    // The appended item is a copy, so later changes to the source do not reach it.
    EXPECT_NE(items[2], source.ConsumableData().Item("C"));
}

}  // namespace
}  // namespace pev
