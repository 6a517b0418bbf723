/*
 * Checks a record of level results together with, for each level, the span of positions in that
 * record which its attempts cover. Adding a result appends it to one list and creates or widens
 * the level's range, then raises a change event; the provider tests follow the same data through
 * the encrypted "lrdm" file and back. Positions count from 1 across the whole record, not per
 * level. The ranges keep an order of their own, which is part of the saved format.
 */
#include "levelend/results/level_result_data_model.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/save/save_test_support.h"
#include "levelend/results/level_result_data_provider.h"

namespace pev {
namespace {

using Range = std::pair<int, int>;

// {0, 0} stands for a level without a range. It can't be mistaken for a real one, because
// positions start at 1.
Range RangeOf(const LevelResultDataModel& model, int level) {
    LevelRange range;
    if (!model.LevelRanges().TryGetValue(level, range)) return {0, 0};
    return {range.MinLevel(), range.MaxLevel()};
}

// Turns the results into plain numbers so they compare easily and match the saved form: Win is 1
// and Lose is 0.
std::vector<int> Results(const LevelResultDataModel& model) {
    std::vector<int> out;
    for (auto r : model.LevelResults()) out.push_back(static_cast<int>(r));
    return out;
}

// The four results added first take positions 1 to 4, so level 7 starts at position 5. Its next
// two attempts move only the upper end, to 6 and then 7, while level 2 keeps 2 to 3.
TEST(LevelResultDataModelTest, ALevelsRangeStretchesOverItsAttemptsAndOthersStayPut) {
    LevelResultDataModel model;
    model.AddLevelResult(LevelResult::Win, 1);
    model.AddLevelResult(LevelResult::Lose, 2);
    model.AddLevelResult(LevelResult::Win, 2);
    model.AddLevelResult(LevelResult::Win, 3);

    struct Step {
        LevelResult result;
        int level;
        Range expected;
    };
    const Step steps[] = {
        {LevelResult::Lose, 7, {5, 5}},
        {LevelResult::Lose, 7, {5, 6}},
        {LevelResult::Win, 7, {5, 7}},
    };
    for (const auto& step : steps) {
        model.AddLevelResult(step.result, step.level);
        EXPECT_EQ(RangeOf(model, step.level), step.expected);
    }
    EXPECT_EQ(Results(model), (std::vector<int>{1, 0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(RangeOf(model, 1), (Range{1, 1}));
    EXPECT_EQ(RangeOf(model, 2), (Range{2, 3}));
    EXPECT_EQ(RangeOf(model, 3), (Range{4, 4}));
    // Seven results but four ranges: levels 1, 2, 3 and 7, since repeated attempts share one
    // entry.
    EXPECT_EQ(model.LevelRanges().Count(), 4);
}

// The old model passed to the callback shares its collections with the live one, so it can't be
// used to find out what the list looked like before the addition.
TEST(LevelResultDataModelTest, TheOldModelHandedWithTheChangeAlreadyShowsTheNewEntry) {
    LevelResultDataModel model;
    int raised = 0;
    auto sub = model.OnChanged([&](LevelResultDataModel& now, const LevelResultDataModel& old) {
        ++raised;
        EXPECT_EQ(&now, &model);
        EXPECT_EQ(Results(old), (std::vector<int>{0}));
        EXPECT_EQ(RangeOf(old, 4), (Range{1, 1}));
    });
    model.AddLevelResult(LevelResult::Lose, 4);
    EXPECT_EQ(raised, 1);

    // A copy shares the collections; clearing raises nothing.
    LevelResultDataModel copy = model.Copy();
    model.ClearLevelResults();
    model.ClearLevelRanges();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(copy.LevelResults().empty());
    EXPECT_EQ(copy.LevelRanges().Count(), 0);
}

// Unlike an addition, Set swaps in the other model's collections instead of editing them in place.
// That is why the old model still shows the Lose here while the new one shows the Win.
TEST(LevelResultDataModelTest, SetTakesTheOtherCollectionsAndRaisesOnce) {
    LevelResultDataModel other;
    other.AddLevelResult(LevelResult::Win, 9);
    LevelResultDataModel model;
    model.AddLevelResult(LevelResult::Lose, 1);
    int raised = 0;
    auto sub = model.OnChanged([&](LevelResultDataModel& now, const LevelResultDataModel& old) {
        ++raised;
        EXPECT_EQ(Results(now), (std::vector<int>{1}));
        EXPECT_EQ(Results(old), (std::vector<int>{0}));
    });
    model.Set(other);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(RangeOf(model, 9), (Range{1, 1}));
}

class LevelResultDataProviderTest : public test::SaveFixture {};

// Creating the provider writes nothing; the first recorded result does. Keys and values are saved
// as two parallel arrays, matched by index.
TEST_F(LevelResultDataProviderTest, AFreshInstallWritesTheFileWithItsFirstResult) {
    LevelResultDataProvider provider;
    EXPECT_TRUE(provider.Model->LevelResults().empty());
    EXPECT_FALSE(Exists("lrdm"));
    provider.Model->AddLevelResult(LevelResult::Win, 1);
    EXPECT_EQ(DecryptFile("lrdm"), R"({"_levelResults":[1],"_levelRanges":{"keyData":[1],)"
                                   R"("valueData":[{"minLevel":1,"maxLevel":1}]}})");
}

// Level 3 has positions 1 and 2, then 5. Its entry is taken out and appended again, so the keys
// end as 4, 5, 3, and its range becomes 1 to 5 even though positions 3 and 4 belong to other
// levels.
TEST_F(LevelResultDataProviderTest, ARecordedLevelMovesToTheEndOfTheSavedLists) {
    LevelResultDataProvider provider;
    auto& model = *provider.Model;
    model.AddLevelResult(LevelResult::Lose, 3);
    model.AddLevelResult(LevelResult::Win, 3);
    model.AddLevelResult(LevelResult::Win, 4);
    model.AddLevelResult(LevelResult::Lose, 5);
    model.AddLevelResult(LevelResult::Win, 3);
    EXPECT_EQ(DecryptFile("lrdm"),
              R"({"_levelResults":[0,1,1,0,1],"_levelRanges":{"keyData":[4,5,3],"valueData":[)"
              R"({"minLevel":3,"maxLevel":3},{"minLevel":4,"maxLevel":4},)"
              R"({"minLevel":1,"maxLevel":5}]}})");

    // A second provider reads the file back, which shows that the key order survives a reload as
    // well as the values.
    LevelResultDataProvider reloaded;
    EXPECT_EQ(Results(*reloaded.Model), (std::vector<int>{0, 1, 1, 0, 1}));
    EXPECT_EQ(RangeOf(*reloaded.Model, 3), (Range{1, 5}));
    EXPECT_EQ(reloaded.Model->LevelRanges().Keys(), (std::vector<int>{4, 5, 3}));
}

// Three keys but two values: levels 2 and 6 are paired up, and key 8 is dropped because there is
// no value at its index.
TEST_F(LevelResultDataProviderTest, AFileWithFewerValuesThanKeysLoadsOnlyTheCommonPairs) {
    WriteEncrypted("lrdm",
                   R"({"_levelResults":[0,1,1],"_levelRanges":{"keyData":[2,6,8],)"
                   R"("valueData":[{"minLevel":1,"maxLevel":2},{"minLevel":3,"maxLevel":3}]}})");
    LevelResultDataProvider provider;
    EXPECT_EQ(Results(*provider.Model), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(provider.Model->LevelRanges().Count(), 2);
    EXPECT_EQ(RangeOf(*provider.Model, 2), (Range{1, 2}));
    EXPECT_EQ(RangeOf(*provider.Model, 6), (Range{3, 3}));
    EXPECT_FALSE(provider.Model->LevelRanges().ContainsKey(8));

    // Level 8 is treated as new. The results list was loaded whole with three entries, so this one
    // takes position 4.
    provider.Model->AddLevelResult(LevelResult::Win, 8);
    EXPECT_EQ(RangeOf(*provider.Model, 8), (Range{4, 4}));
}

}  // namespace
}  // namespace pev
