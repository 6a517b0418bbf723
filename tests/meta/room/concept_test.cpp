/*
 * Checks the shipped room definitions and the rule for the order of their quests. For rooms 1 to 3
 * the test goes from the content catalog to the definition asset and on to a loaded instance,
 * comparing prices, coin rewards and quest objects along the way. The second test builds a small
 * room from JSON with a gap in its quest numbers and expects the error to name the room and the
 * quest. Both work on the shared asset library.
 */
#include "meta/room/concept.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_names.h"
#include "meta/room/room_rig.h"
#include "platform/content/content_catalog.h"
#include "platform/engine/resources.h"
#include "platform/physics/box_collider_2d.h"

namespace pev {
namespace {

// The quest prices of the first rooms, as the star repair counts them.
const std::vector<std::vector<std::int32_t>> kPrices = {
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 2, 3, 3, 2, 2, 2, 3, 2},
};
// Indexed by room number less one, like the price table, so both need an entry for every room in
// the loop.
const std::int64_t kCoinRewards[] = {100, 150, 200};

TEST(ShippedRooms, EachRoomKeepsTheQuestOrderMatchesThePricesAndPaysCoins) {
    test::RoomRig rig;
    const auto catalog = content::ContentCatalog::FromFolder(engine::Resources::AssetsDirectory());
    for (int room = 1; room <= 3; ++room) {
        SCOPED_TRACE(room);
        // The room list reaches the room by its guid key.
        const content::CatalogEntry* byGuid = nullptr;
        // The entry is looked up by type and location because its key is the very thing being
        // checked. The key must be 32 characters long.
        for (const auto& entry : catalog->Entries()) {
            if (entry.type == Concept::kTypeName &&
                entry.location == test::RoomRig::ConceptKey(room) + ".json")
                byGuid = &entry;
        }
        ASSERT_NE(byGuid, nullptr);
        EXPECT_EQ(byGuid->key.size(), 32u);

        auto* definition =
            engine::AssetLibrary::Instance().Load<Concept>(test::RoomRig::ConceptKey(room));
        ASSERT_NE(definition, nullptr);
        EXPECT_TRUE(definition->CheckQuestOrder());
        const auto& prices = kPrices[static_cast<std::size_t>(room - 1)];
        // The sizes have to match before the loop, which uses one index for both lists.
        ASSERT_EQ(definition->Quests.size(), prices.size());
        for (std::size_t i = 0; i < prices.size(); ++i) {
            EXPECT_EQ(definition->Quests[i]->RequiredStar, prices[i]) << "quest " << i + 1;
            EXPECT_EQ(definition->Quests[i]->VariationsTexture.size(), 3u);
        }
        // Coins must be the only reward, so a second item in the asset fails here even if the
        // amount of coins is right.
        ASSERT_EQ(definition->Rewards.ConsumableItems.size(), 1u);
        const auto coins = definition->Rewards.Item(ConsumableNames::VirtualCurrency);
        ASSERT_TRUE(coins);
        EXPECT_EQ(coins->Amount(), kCoinRewards[room - 1]);

        // Its template knows every quest, each tappable.
        auto* instance = rig.Load(room, {});
        ASSERT_NE(instance, nullptr);
        // This compares pointers: the instance must use the same definition object that the
        // library returned above, not a second copy.
        EXPECT_EQ(instance->Concept(), definition);
        for (int q = 1; q <= static_cast<int>(prices.size()); ++q) {
            // Quests are numbered from 1 while the list starts at 0, so quest q must refer to
            // entry q - 1.
            auto* quest = rig.QuestAt(q);
            ASSERT_NE(quest, nullptr) << "quest " << q;
            EXPECT_EQ(quest->Quest(), definition->Quests[static_cast<std::size_t>(q - 1)].Get());
            EXPECT_NE(quest->GetComponent<physics::BoxCollider2D>(), nullptr);
            EXPECT_NE(quest->QuestMaterial(), nullptr);
        }
    }
    // Checked once after the loop, so an error logged while loading any of the three rooms fails
    // the test.
    EXPECT_EQ(rig.log.Count(engine::LogType::Error), 0);
}

TEST(ConceptAsset, AQuestOutOfOrderIsLoggedWithTheRoomAndTheQuest) {
    test::LogCapture log;
    auto& library = engine::AssetLibrary::Instance();
    Concept::RegisterAssetTypes();
    for (const auto& [key, index] :
         {std::pair{"tests/meta/Quest_First", 1}, std::pair{"tests/meta/Quest_Third", 3}}) {
        // Anything already held under the key is dropped first, so that the quest defined here is
        // the one the room finds.
        library.Unload(key);
        library.LoadFromJson(key, {{"type", "Quest"}, {"fields", {{"QuestIndex", index}}}});
    }
    const auto room = library.ReadUncachedDataAsset(
        "tests/meta/Concept_Broken",
        R"({"type": "Concept", "fields": {"Quests": [{"asset": "tests/meta/Quest_First"},
                                                     {"asset": "tests/meta/Quest_Third"}]}})");
    // The static_cast on the next line is valid only if the asset really is a Concept, so a wrong
    // type or a null result has to stop the test here.
    ASSERT_NE(dynamic_cast<Concept*>(room.get()), nullptr);
    EXPECT_FALSE(static_cast<Concept&>(*room).CheckQuestOrder());
    // Positions count from 0 and quest numbers from 1, so the quest at position 1 must have
    // QuestIndex 2. Position 0 holds QuestIndex 1 and is in order.
    EXPECT_TRUE(log.ContainsExact(
        "Concept Concept_Broken | The quest at position 1 (Quest_Third) has QuestIndex 3; it must "
        "be 2."));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2) << "once at load, once when asked";
}

}  // namespace
}  // namespace pev
