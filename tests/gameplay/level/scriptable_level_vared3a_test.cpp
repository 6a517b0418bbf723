#include "gameplay/level/scriptable_level_vared3a.h"

#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "gameplay/level/item_templates.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/read_context.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;

class ScriptableLevelVared3ATest : public ::testing::Test {
  protected:
    test::LogCapture log;
    test::ItemTemplates items;
};

TEST_F(ScriptableLevelVared3ATest, ADocumentWithEveryFieldLoadsEachValueAsWritten) {
    ItemBase* apple = items.Item("Item_Apple");
    ItemBase* pear = items.Item("Item_Pear");
    ASSERT_NE(apple, nullptr);
    const auto level =
        Level::FromDocument("Level_7", fmt::format(R"({{
        "type": "ScriptableLevelVared3A",
        "fields": {{"LevelNumber": 7, "VersionNumber": 2, "LevelEndTime": 120,
            "LevelItems": [
                {{"item": {{"asset": "{}"}}, "itemCount": 9, "isItemInGoal": true}},
                {{"item": {{"asset": "{}"}}, "itemCount": 6, "isItemInGoal": false}}]}}}})",
                                                   test::ItemTemplates::Key("Item_Apple"),
                                                   test::ItemTemplates::Key("Item_Pear")));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelNumber(), 7);
    EXPECT_EQ(level->VersionNumber(), 2);
    EXPECT_EQ(level->LevelEndTime(), 120);
    EXPECT_EQ(level->FieldCount(), 1);
    ASSERT_EQ(level->LevelItems().size(), 2u);
    // The very component of the template the library holds, so a stamp reaches every spawn.
    EXPECT_EQ(level->LevelItems()[0].item.Get(), apple);
    EXPECT_EQ(level->LevelItems()[0].itemCount, 9);
    EXPECT_TRUE(level->LevelItems()[0].isItemInGoal);
    EXPECT_EQ(level->LevelItems()[1].item.Get(), pear);
    EXPECT_EQ(level->LevelItems()[1].itemCount, 6);
    EXPECT_FALSE(level->LevelItems()[1].isItemInGoal);
    EXPECT_FALSE(log.Contains("unknown field")) << ::testing::PrintToString(log.Messages());
}

TEST_F(ScriptableLevelVared3ATest, TheShippedLevelsStillLoadWithDefaultsForAbsentFields) {
    for (int n = 1; n <= 3; ++n) {
        const std::string key = fmt::format("Level_{}", n);
        auto* level = engine::AssetLibrary::Instance().Load<Level>(key);
        ASSERT_NE(level, nullptr) << key << "\n" << ::testing::PrintToString(log.Messages());
        EXPECT_EQ(level->LevelNumber(), n);
        EXPECT_EQ(level->FieldCount(), 1);
        EXPECT_EQ(level->LevelEndTime(), 0);
        EXPECT_TRUE(level->LevelItems().empty());
    }
}

TEST_F(ScriptableLevelVared3ATest, ABadItemEntryFailsNamingTheKeyAndTheField) {
    const struct {
        const char* entry;
        const char* field;
    } cases[] = {
        {R"({"itemCount": "nine"})", "itemCount"},
        {R"({"isItemInGoal": 1})", "isItemInGoal"},
        {R"({"item": {"asset": "test_items/NoSuchItem"}})", "item"},
    };
    for (const auto& c : cases) {
        const std::string text = fmt::format(
            R"({{"type": "ScriptableLevelVared3A", "fields": {{"LevelItems": [{}]}}}})", c.entry);
        try {
            (void)Level::FromDocument("Level_9", text);
            ADD_FAILURE() << c.entry << " loaded";
        } catch (const engine::AssetFormatError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Level_9"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

TEST_F(ScriptableLevelVared3ATest, AnUnknownEntryFieldIsWarnedAndSkipped) {
    const auto level = Level::FromDocument("Level_8", R"({"type": "ScriptableLevelVared3A",
                      "fields": {"LevelItems": [{"itemCount": 3, "colour": "red"}]}})");
    ASSERT_EQ(level->LevelItems().size(), 1u);
    EXPECT_EQ(level->LevelItems()[0].itemCount, 3);
    EXPECT_FALSE(level->LevelItems()[0].item);
    EXPECT_TRUE(log.Contains("colour")) << ::testing::PrintToString(log.Messages());
}

TEST_F(ScriptableLevelVared3ATest, LoadDataSetsTheNumbersAndOptionallyTheItems) {
    Level level;
    IEditableLevel& editable = level;
    editable.LoadData(4, 3);
    EXPECT_EQ(level.LevelNumber(), 4);
    EXPECT_EQ(level.VersionNumber(), 3);
    EXPECT_TRUE(level.LevelItems().empty());
    level.LoadData(5, 1, {items.Entry("Item_Apple", 3, true)});
    EXPECT_EQ(level.LevelNumber(), 5);
    EXPECT_EQ(level.VersionNumber(), 1);
    ASSERT_EQ(level.LevelItems().size(), 1u);
    EXPECT_EQ(level.LevelItems()[0].item.Get(), items.Item("Item_Apple"));
    EXPECT_EQ(level.FieldCount(), 1);
}

}  // namespace
}  // namespace pev
