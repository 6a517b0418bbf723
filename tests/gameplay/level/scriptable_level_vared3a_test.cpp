/*
 * Checks how a level document becomes a ScriptableLevelVared3A. FromDocument takes a key and JSON
 * text and either returns a level with the values as written or throws an AssetFormatError that
 * names the key and the offending part. Documents refer to item templates by key, so a test asks
 * the fixture for an item before it reads a document that uses it. LoadData is the other way in
 * and sets the numbers and items directly. The refused documents and the limit values that still
 * pass together mark the borders of the format.
 */
#include "gameplay/level/scriptable_level_vared3a.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "gameplay/level/item_templates.h"
#include "gameplay/level/level_documents.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/read_context.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Level = ScriptableLevelVared3A;

class ScriptableLevelVared3ATest : public ::testing::Test {
  protected:
    // Declared ahead of the templates, so it is already capturing while they are set up.
    test::LogCapture log;
    test::ItemTemplates items;
};

TEST_F(ScriptableLevelVared3ATest, ADocumentWithEveryFieldLoadsEachValueAsWritten) {
    ItemBase* apple = items.Item("Item_Apple");
    ItemBase* pear = items.Item("Item_Pear");
    ASSERT_NE(apple, nullptr);
    // The text goes through fmt, so each doubled brace stands for one in the JSON, and the two
    // single pairs take the template keys, apple first.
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
    // Not the number of entries: the document lists two.
    EXPECT_EQ(level->FieldCount(), 1);
    ASSERT_EQ(level->LevelItems().size(), 2u);
    // The very component of the template the library holds, so a stamp reaches every spawn.
    EXPECT_EQ(level->LevelItems()[0].item.Get(), apple);
    EXPECT_EQ(level->LevelItems()[0].itemCount, 9);
    EXPECT_TRUE(level->LevelItems()[0].isItemInGoal);
    EXPECT_EQ(level->LevelItems()[1].item.Get(), pear);
    EXPECT_EQ(level->LevelItems()[1].itemCount, 6);
    EXPECT_FALSE(level->LevelItems()[1].isItemInGoal);
    // No such warning means that each field name in the document was recognised.
    EXPECT_FALSE(log.Contains("unknown field")) << ::testing::PrintToString(log.Messages());
}

TEST_F(ScriptableLevelVared3ATest, ABadItemEntryFailsNamingTheKeyAndTheField) {
    // Each entry holds one bad field and leaves the others out, so the message has to name the bad
    // one even though more is wrong with the entry.
    const struct {
        const char* entry;
        const char* field;
    } cases[] = {
        {R"({"itemCount": "nine"})", "itemCount"},
        {R"({"isItemInGoal": 1})", "isItemInGoal"},
        {R"({"item": {"asset": "test_items/NoSuchItem"}})", "item"},
    };
    for (const auto& c : cases) {
        // The arguments are level number, revision, time limit in seconds and the list of items as
        // JSON text.
        const std::string text = test::LevelDocument(9, 1, 60, fmt::format("[{}]", c.entry));
        try {
            (void)Level::FromDocument("Level_9", text);
            // Reached only if nothing was thrown. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << c.entry << " loaded";
        } catch (const engine::AssetFormatError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Level_9"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

TEST_F(ScriptableLevelVared3ATest, AnUnknownEntryFieldIsWarnedAndSkipped) {
    // Called for its effect alone: the template has to exist before the document's reference to it
    // is read.
    items.Item("Item_Apple");
    const auto level = Level::FromDocument(
        "Level_8", test::LevelDocument(8, 1, 60,
                                       fmt::format(R"([{{"item": {{"asset": "{}"}}, "itemCount": 3,
                                                      "isItemInGoal": true, "colour": "red"}}])",
                                                   test::ItemTemplates::Key("Item_Apple"))));
    // The entry survives with its known fields; only "colour" is dropped, and the warning has to
    // name it.
    ASSERT_EQ(level->LevelItems().size(), 1u);
    EXPECT_EQ(level->LevelItems()[0].itemCount, 3);
    EXPECT_TRUE(log.Contains("colour")) << ::testing::PrintToString(log.Messages());
}

TEST_F(ScriptableLevelVared3ATest, LoadDataSetsTheNumbersAndOptionallyTheItems) {
    Level level;
    IEditableLevel& editable = level;
    // The interface's call passes only the level number and the revision, so the item list stays
    // empty.
    editable.LoadData(4, 3);
    EXPECT_EQ(level.LevelNumber(), 4);
    EXPECT_EQ(level.VersionNumber(), 3);
    EXPECT_TRUE(level.LevelItems().empty());
    // A second call replaces the earlier numbers, 4 and 3 becoming 5 and 1, and this time brings
    // an item along.
    level.LoadData(5, 1, {items.Entry("Item_Apple", 3, true)});
    EXPECT_EQ(level.LevelNumber(), 5);
    EXPECT_EQ(level.VersionNumber(), 1);
    ASSERT_EQ(level.LevelItems().size(), 1u);
    EXPECT_EQ(level.LevelItems()[0].item.Get(), items.Item("Item_Apple"));
    EXPECT_EQ(level.FieldCount(), 1);
}

// Each rule of the level format refuses the document with the key, the field and the reason.
TEST_F(ScriptableLevelVared3ATest, ALevelThatBreaksAFormatRuleIsRefusedWithAClearReason) {
    const std::string apple = test::ItemTemplates::Key("Item_Apple");
    items.Item("Item_Apple");
    // The count is text, not a number, so that a case can splice in whatever it needs, such as
    // "-3". An empty item name stands for the apple template, and entries are goals unless told
    // otherwise.
    const auto entry = [&](const std::string& count, const std::string& item = "",
                           bool goal = true) {
        return fmt::format(R"({{"item": {{"asset": "{}"}}, "itemCount": {}, "isItemInGoal": {}}})",
                           item.empty() ? apple : item, count, goal);
    };
    // An entry that is no goal, for the cases where the goal flag itself decides the outcome.
    const auto plain = [&](const std::string& count) { return entry(count, "", false); };
    // Wraps a hand-written field list, for documents that lack a field or give it the wrong type.
    // After formatting, the run of closing braces leaves two: one for the fields and one for the
    // document.
    const auto fields = [](const std::string& body) {
        return fmt::format(R"({{"type": "ScriptableLevelVared3A", "fields": {{{}}}}})", body);
    };
    // The name labels a failure, key and text go to FromDocument, and each expected string must
    // occur in the message. A case should break just the rule it is named after, or another check
    // may refuse it first: 153 and 150 are both multiples of 3, so only their sum, 303 against the
    // limit of 300, is at fault.
    const struct {
        const char* name;
        std::string key;
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"not JSON", "Level_9", "{\"type\": ", {"not a JSON object"}},
        {"no fields at all", "Level_9", R"({"type": "ScriptableLevelVared3A"})", {"fields"}},
        {"missing field",
         "Level_9",
         fields(R"("LevelNumber": 9, "VersionNumber": 1, "LevelItems": [])"),
         {"LevelEndTime", "missing"}},
        {"missing entry field",
         "Level_9",
         test::LevelDocument(9, 1, 60,
                             fmt::format(R"([{{"item": {{"asset": "{}"}},
                                                      "itemCount": 3}}])",
                                         apple)),
         {"LevelItems[0]", "isItemInGoal", "missing"}},
        {"wrong type",
         "Level_9",
         fields(R"("LevelNumber": 9, "VersionNumber": 1, "LevelEndTime": "60",
                   "LevelItems": [])"),
         {"LevelEndTime"}},
        {"items not a list",
         "Level_9",
         fields(R"("LevelNumber": 9, "VersionNumber": 1, "LevelEndTime": 60,
                   "LevelItems": {})"),
         {"LevelItems"}},
        {"item not a reference",
         "Level_9",
         test::LevelDocument(9, 1, 60, fmt::format(R"([{{"item": null, "itemCount": 3,
                                                      "isItemInGoal": true}}])")),
         {"LevelItems[0].item", "reference"}},
        {"negative count",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + entry("-3") + "]"),
         {"LevelItems[0].itemCount", "-3"}},
        {"unknown template",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + entry("3", "test_items/NoSuchItem") + "]"),
         {"LevelItems[0].item", "NoSuchItem"}},
        {"too many items",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + entry("153") + ", " + entry("150") + "]"),
         {"303", "300"}},
        {"time limit of 2 s", "Level_9", test::LevelDocument(9, 1, 2), {"LevelEndTime", "2 s"}},
        {"negative revision", "Level_9", test::LevelDocument(9, -1), {"VersionNumber", "-1"}},
        {"level 0", "Level_0", test::LevelDocument(0), {"LevelNumber", "below 1"}},
        {"number not matching its key",
         "Level_9",
         test::LevelDocument(8),
         {"LevelNumber", "8", "9"}},
        {"key without a number", "Level_next", test::LevelDocument(9), {"level number"}},
        // Levels that cannot be played: won before the first tap, or never.
        {"no items", "Level_9", test::LevelDocument(9, 1, 60, "[]"), {"LevelItems", "no items"}},
        {"every count 0",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + plain("0") + ", " + plain("0") + "]"),
         {"LevelItems", "no items"}},
        {"a count that is not a multiple of 3",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + entry("3") + ", " + plain("4") + "]"),
         {"LevelItems[1].itemCount", "4", "multiple of 3"}},
        {"a goal of no items",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + plain("3") + ", " + entry("0") + "]"),
         {"LevelItems[1].itemCount", "goal"}},
        {"no goal kind",
         "Level_9",
         test::LevelDocument(9, 1, 60, "[" + plain("3") + "]"),
         {"LevelItems", "no kind is a goal"}},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure in this pass of the loop, since all cases share the
        // same lines.
        SCOPED_TRACE(c.name);
        try {
            (void)Level::FromDocument(c.key, c.text);
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetFormatError& e) {
            const std::string what = e.what();
            // The key is required in each message on top of the case's own strings, so the lists
            // need not repeat it.
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
            // Each string is searched for in the whole message, so their order and the wording
            // between them are free to change.
            for (const auto& part : c.expected) {
                EXPECT_NE(what.find(part), std::string::npos) << part << " in " << what;
            }
        }
    }
}

TEST_F(ScriptableLevelVared3ATest, TheLimitsThemselvesAndARepeatedTemplateAreAllowed) {
    const std::string apple = test::ItemTemplates::Key("Item_Apple");
    items.Item("Item_Apple");
    // Takes the count as a number here, because each value is a valid one.
    const auto entry = [&](int count, bool goal) {
        return fmt::format(R"({{"item": {{"asset": "{}"}}, "itemCount": {}, "isItemInGoal": {}}})",
                           apple, count, goal);
    };
    // Sits right on the borders: 150 + 0 + 150 items make exactly 300, a limit of 3 s passes where
    // 2 s is refused, and revision 0 passes where -1 is refused. The key also carries a folder,
    // and its number is still read as 12.
    const auto level = Level::FromDocument(
        "levels/Level_12", test::LevelDocument(12, 0, 3,
                                               "[" + entry(150, true) + ", " + entry(0, false) +
                                                   ", " + entry(150, false) + "]"));
    EXPECT_EQ(level->LevelEndTime(), 3);
    EXPECT_EQ(level->VersionNumber(), 0);
    // Entries that share a template are not merged: the first and the last both point to the apple
    // and keep their own count and goal flag.
    ASSERT_EQ(level->LevelItems().size(), 3u);
    EXPECT_EQ(level->LevelItems()[0].item.Get(), level->LevelItems()[2].item.Get());
    // A kind of no items beside the others is allowed: it only holds its id.
    EXPECT_EQ(level->LevelItems()[1].itemCount, 0);
}

}  // namespace
}  // namespace pev
