/*
 * Covers a provider that reads level data through a shared carrier and keeps no level of its own.
 * Making a provider also writes into the item templates: each gets its list index as id and the
 * goal flag of its entry. Templates are shared between entries and between levels, so the last
 * write wins, and several tests below pin down that effect. Goals, goal metadata and the mission
 * count are then derived from the entries flagged as goals.
 */
#include "gameplay/level/vared3a_level_data_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "gameplay/level/item_templates.h"
#include "gameplay/level/level_documents.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;
using Carrier = Vared3ALevelDataProvider::Carrier;

class Vared3ALevelDataProviderTest : public ::testing::Test {
  protected:
    std::shared_ptr<Level> MakeLevel(int number, std::vector<LevelItem> entries) {
        auto level = std::make_shared<Level>();
        level->LoadData(number, 1, std::move(entries));
        return level;
    }
    // Puts the level into the carrier and makes a provider, which stamps the templates.
    Vared3ALevelDataProvider Provide(std::shared_ptr<Level> level) {
        // The carrier is filled before the constructor runs, because the templates are stamped
        // from the level it holds at that moment.
        carrier->SetData(std::move(level));
        return Vared3ALevelDataProvider(carrier);
    }

    test::LogCapture log;
    // Asking for the same name twice gives the same template within a test, which is what lets one
    // entry's stamp show up in another.
    test::ItemTemplates items;
    std::shared_ptr<Carrier> carrier = std::make_shared<Carrier>();
};

TEST_F(Vared3ALevelDataProviderTest, ALevelWithoutGoalsHasNoGoalsAndNoMissions) {
    const auto provider =
        Provide(MakeLevel(3, {items.Entry("Item_A", 6, false), items.Entry("Item_B", 3, false)}));
    EXPECT_TRUE(provider.GetLevelGoals().empty());
    EXPECT_TRUE(provider.GetLevelGoalMetaData().empty());
    // Missions are counted from goal entries, so two plain items still give zero.
    EXPECT_EQ(provider.GetMissionsCount(), 0);
    EXPECT_EQ(provider.GetLevelItems().size(), 2u);
}

TEST_F(Vared3ALevelDataProviderTest, GoalsComeInItemListOrderWithTheirIndexAsId) {
    auto level = MakeLevel(4, {items.Entry("Item_A", 6, false), items.Entry("Item_B", 9, true),
                               items.Entry("Item_C", 3, false), items.Entry("Item_D", 12, true)});
    items.Item("Item_B")->ID = 77;  // a stale id from elsewhere is overwritten
    const auto provider = Provide(level);
    // Ids follow the position in the full list, 0 to 3, and this overwrites the 77 set above.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(level->LevelItems()[i].item->ID, i);
    EXPECT_TRUE(items.Item("Item_D")->IsInGoal);
    EXPECT_FALSE(items.Item("Item_A")->IsInGoal);

    const auto goals = provider.GetLevelGoals();
    ASSERT_EQ(goals.size(), 2u);
    // Goal ids keep the gaps left by plain items: Item_B sits at index 1 and Item_D at index 3, so
    // the two goals have ids 1 and 3, not 0 and 1.
    EXPECT_EQ(goals[0].ItemID, 1);
    EXPECT_EQ(goals[0].ItemCount, 9);
    EXPECT_EQ(goals[1].ItemID, 3);
    EXPECT_EQ(goals[1].ItemCount, 12);
    const auto meta = provider.GetLevelGoalMetaData();
    ASSERT_EQ(meta.size(), 2u);
    EXPECT_EQ(meta[0].ItemCount, 9);
    EXPECT_EQ(meta[1].ItemCount, 12);
    EXPECT_EQ(provider.GetMissionsCount(), 2);
    // The list itself, not a copy.
    EXPECT_EQ(&provider.GetLevelItems(), &level->LevelItems());
}

TEST_F(Vared3ALevelDataProviderTest, WithoutALevelTheNumbersAreZeroAndTheListsFail) {
    // Nothing has been put into the carrier yet. Construction must get by without a level to
    // stamp, and the failure comes later, when a list is asked for.
    Vared3ALevelDataProvider empty(carrier);
    EXPECT_EQ(empty.LevelNumber(), 0);
    EXPECT_EQ(empty.LevelTime(), 0);
    EXPECT_THROW((void)empty.GetLevelItems(), std::logic_error);
    EXPECT_THROW((void)empty.GetLevelGoals(), std::logic_error);
    EXPECT_THROW((void)empty.GetMissionsCount(), std::logic_error);
    EXPECT_THROW((void)empty.GetLevelGoalMetaData(), std::logic_error);

    // Here the carrier pointer itself is null, which number and time must survive just as they do
    // an empty carrier.
    Vared3ALevelDataProvider noCarrier(std::shared_ptr<Carrier>{});
    EXPECT_EQ(noCarrier.LevelNumber(), 0);
    EXPECT_EQ(noCarrier.LevelTime(), 0);
}

TEST_F(Vared3ALevelDataProviderTest, EachCallReadsTheLevelTheCarrierHoldsNow) {
    const auto provider = Provide(MakeLevel(5, {}));
    EXPECT_EQ(provider.LevelNumber(), 5);
    // Swaps the level behind an existing provider. No new provider is made, so a cached level
    // would still answer 5.
    carrier->SetData(MakeLevel(6, {items.Entry("Item_A", 3, true)}));
    EXPECT_EQ(provider.LevelNumber(), 6);
    EXPECT_EQ(provider.GetMissionsCount(), 1);
    // This level is built from a document rather than by LoadData, and its last argument, 90,
    // comes back as the level time.
    const auto timed = Level::FromDocument("Level_6", test::LevelDocument(6, 1, 90));
    carrier->SetData(timed);
    EXPECT_EQ(provider.LevelTime(), 90);
    carrier->ResetData();
    EXPECT_EQ(provider.LevelNumber(), 0);
}

TEST_F(Vared3ALevelDataProviderTest, ASharedTemplateCarriesTheGoalFlagOfEachLevel) {
    // Item_A is a goal of level 1 and not of level 2: both levels share its template.
    const auto first = Provide(MakeLevel(1, {items.Entry("Item_A", 3, true)}));
    EXPECT_TRUE(items.Item("Item_A")->IsInGoal);
    // The second level stamps the same Item_A template again. Its goal flag must be written when
    // false too, or the true left by level 1 would survive.
    const auto second =
        Provide(MakeLevel(2, {items.Entry("Item_B", 6, true), items.Entry("Item_A", 9, false)}));
    EXPECT_FALSE(items.Item("Item_A")->IsInGoal);
    // Item_A now stands second, so its id moves from 0 to 1.
    EXPECT_EQ(items.Item("Item_A")->ID, 1);
    EXPECT_TRUE(items.Item("Item_B")->IsInGoal);
}

TEST_F(Vared3ALevelDataProviderTest, ATemplateListedTwiceKeepsItsLaterIndex) {
    const auto provider =
        Provide(MakeLevel(1, {items.Entry("Item_A", 3, true), items.Entry("Item_B", 3, false),
                              items.Entry("Item_A", 6, true)}));
    // Entries 0 and 2 share one template. Stamping runs in list order, so the id is first 0 and
    // then 2.
    EXPECT_EQ(items.Item("Item_A")->ID, 2);
    const auto goals = provider.GetLevelGoals();
    ASSERT_EQ(goals.size(), 2u);
    // The goal id is read from the shared template, not from the entry's own place, so the first
    // goal also reports 2.
    EXPECT_EQ(goals[0].ItemID, 2);
    EXPECT_EQ(goals[1].ItemID, 2);
}

TEST_F(Vared3ALevelDataProviderTest, AnEntryWithoutTemplateIsLoggedAndStillAGoal) {
    // The first entry has an empty template reference, a count of 4 and the goal flag set.
    const auto provider =
        Provide(MakeLevel(8, {LevelItem{{}, 4, true}, items.Entry("Item_A", 3, false)}));
    EXPECT_TRUE(log.Contains("Level 8: item entry 0 has no item template"));
    // The entry without a template still takes up index 0, so the next item is stamped 1.
    EXPECT_EQ(items.Item("Item_A")->ID, 1);
    const auto goals = provider.GetLevelGoals();
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_EQ(goals[0].ItemID, 0);
    // With no template there is no icon to take, yet the goal is listed and the metadata keeps the
    // same length.
    EXPECT_FALSE(goals[0].GoalIcon);
    EXPECT_EQ(provider.GetLevelGoalMetaData().size(), 1u);
}

}  // namespace
}  // namespace pev
