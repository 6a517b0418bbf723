/*
 * Checks a table of texts with one row for each key and one column for each language. A header row
 * names the languages and so fixes the column order, and later rows are read by that order. The
 * lookup dictionary is built from the rows once, when it is first needed, and lookups, comparison
 * and merging are tested on top of it. Lookups also make sure that the single-language table is
 * loaded, so the fixture supplies a small English file for it.
 */
#include "foundation/localization/localization_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "language_files_scope.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using Texts = std::vector<std::string>;

// The files member swaps the assets folder before SetUp runs and restores it after the test, so
// the English file written here goes into the temporary folder.
class LocalizationClassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files.Write("English", static_cast<int>(SystemLanguage::English), {{"play", "Play"}});
    }

    // Header row, then the rows, as an import would add them.
    static LocalizationClass Imported(const std::vector<std::pair<std::string, Texts>>& rows) {
        // The header must be the first row added, since its names become the columns. Their mixed
        // case shows that the names are matched without regard to case.
        LocalizationClass table;
        table.AddLineToLocalization("Key", {"english", "Turkish", "CHINESE"});
        for (const auto& [key, texts] : rows) table.AddLineToLocalization(key, texts);
        return table;
    }

    test::LanguageFilesScope files;
};

TEST_F(LocalizationClassTest, ImportedRowsAnswerByLanguageColumn) {
    LocalizationClass table =
        Imported({{" play ", {"Play", "Oyna", "开始"}}, {"quit", {"Quit", "Çık", "退出"}}});
    EXPECT_EQ(table.Languages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Turkish,
                                           SystemLanguage::Chinese}));
    EXPECT_EQ(table.Keys(), (Texts{"play", "quit"}));  // keys are trimmed
    EXPECT_EQ(table.GetLocalizedString("quit", SystemLanguage::Turkish), "Çık");
    // Both Chinese variants fall back to the plain Chinese column, which has index 2.
    EXPECT_EQ(table.GetLocalizedString("play", SystemLanguage::ChineseTraditional), "开始");
    // A language without a column reads English's.
    EXPECT_EQ(table.GetLocalizedString("play", SystemLanguage::German), "Play");
    EXPECT_EQ(table.GetLanguageIndex(SystemLanguage::German), 0);
    EXPECT_EQ(table.GetLanguageIndex(SystemLanguage::ChineseSimplified), 2);
    // The single-language table was made sure of on the way.
    EXPECT_TRUE(LocalizationEditorClasses::initialized);

    // A new table is made after the locale changes, so its language index is worked out for
    // Turkish, column 1, and the plain key lookup then uses that column.
    test::DeviceLocaleScope locale("tr_TR.UTF-8");
    LocalizationClass fresh = Imported({{"play", {"Play", "Oyna", "开始"}}});
    EXPECT_EQ(fresh.LanguageIndex(), 1);
    EXPECT_EQ(fresh["play"], "Oyna");
}

TEST_F(LocalizationClassTest, AMissingKeyOrColumnIsReportedAndMarked) {
    // The row has one text under three languages, so its key exists but the Turkish column, index
    // 1, lies beyond its end.
    LocalizationClass table = Imported({{"short", {"Only English"}}});
    // Loaded before the capture starts, so that messages from loading cannot add to the error
    // count below.
    LocalizationEditorClasses::EnsureLocalizationIsLoaded();
    test::LogCapture logs;
    EXPECT_EQ(table.GetLocalizedString("nope", SystemLanguage::English), "TEXT_NOT_FOUND (nope)");
    EXPECT_TRUE(logs.ContainsExact("Key not found: \"nope\""));
    EXPECT_EQ(table.GetLocalizedString("short", SystemLanguage::Turkish), "TEXT_NOT_FOUND (short)");
    EXPECT_EQ(logs.Count(engine::LogType::Error), 2);
}

TEST_F(LocalizationClassTest, HeaderNamesMustBeLanguages) {
    LocalizationClass table;
    try {
        table.AddLineToLocalization("Key", {"English", "Klingon"});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Failed to parse language: Klingon");
    }
}

TEST_F(LocalizationClassTest, DataIsBuiltOnceWithLaterRowsWinning) {
    // The key "a" comes twice. The later row replaces its texts but keeps its place, so the values
    // come out as "second" and then "b".
    LocalizationClass table({SystemLanguage::English}, {LocalizationStringList("a", {"first"}),
                                                        LocalizationStringList("b", {"b"}),
                                                        LocalizationStringList("a", {"second"})});
    test::LogCapture logs;
    EXPECT_EQ(table.Data().Count(), 2);
    EXPECT_EQ(table.Data()["a"], (Texts{"second"}));
    // Another use of the dictionary must not build it again, which the single log message below
    // confirms.
    table.Keys();
    EXPECT_EQ(logs.Messages(),
              (std::vector<std::string>{"Localization dictionary initialized with 2 keys."}));
    EXPECT_EQ(table.ValuesAll(), (std::vector<Texts>{{"second"}, {"b"}}));
}

TEST_F(LocalizationClassTest, CompareCombineAndEquality) {
    LocalizationClass mine = Imported(
        {{"same", {"s", "s", "s"}}, {"changed", {"old", "x", "y"}}, {"gone", {"g", "g", "g"}}});
    LocalizationClass theirs = Imported(
        {{"same", {"s", "s", "s"}}, {"changed", {"new", "x", "y"}}, {"added", {"n", "n", "n"}}});
    // Changes are named from the point of view of the argument: "added" exists only in theirs and
    // "gone" only in mine. One differing text is enough to make "changed" modified.
    const LocalizationChangeSet changes = mine.Compare(theirs);
    EXPECT_EQ(changes.AddedKeys, (Texts{"added"}));
    EXPECT_EQ(changes.RemovedKeys, (Texts{"gone"}));
    EXPECT_EQ(changes.ModifiedKeys, (Texts{"changed"}));
    EXPECT_FALSE(mine.Equals(theirs));

    // An empty table takes over the other's languages along with its rows, and combining with null
    // changes nothing.
    LocalizationClass combined;
    combined.Combine(&theirs);
    combined.Combine(nullptr);
    EXPECT_EQ(combined.Languages(), theirs.Languages());
    EXPECT_TRUE(combined.Equals(theirs));
    EXPECT_EQ(combined.GetLocalizedString("added", SystemLanguage::Chinese), "n");
}

// The texts play no part in equality or in the hash, so a and b are one entry in the set, while c
// differs by the case of its key.
TEST(LocalizationStringListTest, EqualAndHashedByKeySortedOrdinally) {
    const LocalizationStringList a("Play", {"x"}), b("Play", {"y"}), c("play", {"x"});
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    std::unordered_set<LocalizationStringList> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
    std::vector<LocalizationStringList> rows{LocalizationStringList("b", {}),
                                             LocalizationStringList("B", {}),
                                             LocalizationStringList("a", {})};
    // Keys are ordered by character code, so capital "B" (66) comes before "a" (97) and "b" (98).
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows[0].key, "B");
    EXPECT_EQ(rows[1].key, "a");
    EXPECT_EQ(rows[2].key, "b");
}

}  // namespace
}  // namespace pev
