/*
 * Checks how a language table is picked, loaded, replaced and read. A lookup through
 * GetTranslationFromLocalizedTexts loads the device language if no table is there yet, while
 * LoadLocalization replaces the table at once. Both work on the static state of
 * LocalizationEditorClasses, so within a test the order of locale, load, unload and lookup decides
 * which table answers. A language that cannot be loaded falls back to English, and without English
 * a lookup returns its key. The last test reads the shipped files instead of written ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localized_behaviour.h"
#include "language_files_scope.h"
#include "platform/base/json_fields.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"

namespace pev {
namespace {

using engine::LogType;

constexpr int kEnglish = static_cast<int>(SystemLanguage::English);
constexpr int kChinese = static_cast<int>(SystemLanguage::Chinese);
constexpr int kTurkish = static_cast<int>(SystemLanguage::Turkish);

class LocalizationLoadingTest : public ::testing::Test {
  protected:
    // Only files are written here and nothing is loaded, so each test decides whether a lookup or
    // an explicit call brings in the table. Turkish has one key and English two, which are the
    // counts in the expected log lines.
    void SetUp() override {
        files.Write("English", kEnglish, {{"play", "Play"}, {"lives", "{0} life/{0} lives"}});
        files.Write("Turkish", kTurkish, {{"play", "Oyna"}});
    }
    test::LanguageFilesScope files;
};

TEST_F(LocalizationLoadingTest, FirstLookupLoadsTheDeviceLanguage) {
    // The locale has to be in place before the first lookup, since that is when the language is
    // chosen.
    test::DeviceLocaleScope locale("tr_TR.UTF-8");
    test::LogCapture logs;
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Oyna");
    // Stops the test if nothing was loaded, because the next line dereferences the table.
    ASSERT_TRUE(LocalizationEditorClasses::initialized);
    EXPECT_EQ(LocalizationEditorClasses::localization->language, SystemLanguage::Turkish);
    EXPECT_TRUE(logs.ContainsExact("Localization initialized[Turkish, 1 keys]"));
    EXPECT_EQ(logs.Count(LogType::Error), 0);

    // Loaded once: further lookups do not reload.
    logs.Clear();
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Oyna");
    EXPECT_TRUE(logs.Entries().empty());
}

TEST_F(LocalizationLoadingTest, ChineseVariantsLoadTheChineseFile) {
    files.Write("Chinese", kChinese, {{"play", "开始"}});
    for (auto variant : {SystemLanguage::ChineseTraditional, SystemLanguage::ChineseSimplified,
                         SystemLanguage::Chinese}) {
        // A new capture for each variant keeps the error count separate. A missing mapping to the
        // Chinese file would show as a fallback error.
        test::LogCapture logs;
        LocalizationEditorClasses::LoadLocalization(variant);
        EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "开始");
        EXPECT_EQ(logs.Count(LogType::Error), 0);
    }
    test::DeviceLocaleScope locale("zh_TW.UTF-8");
    // Without the unload, the table from the loop would answer and the locale would not be
    // consulted. zh_TW is the traditional variant, so the device path must map to the Chinese file
    // as well.
    LocalizationEditorClasses::Unload();
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "开始");
}

TEST_F(LocalizationLoadingTest, ALanguageWithoutAFileFallsBackToEnglishWithOneError) {
    test::DeviceLocaleScope locale("hi_IN");
    test::LogCapture logs;
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Play");
    EXPECT_EQ(logs.Count(LogType::Error), 1);
    EXPECT_TRUE(logs.ContainsExact("Localization (Hindi) file not found; loading English"));
    // After the fallback the table reports the language it really holds, not the Hindi that was
    // asked for.
    EXPECT_EQ(LocalizationEditorClasses::localization->language, SystemLanguage::English);
    EXPECT_TRUE(logs.ContainsExact("Localization initialized[English, 2 keys]"));
}

TEST_F(LocalizationLoadingTest, AnUnreadableFileFallsBackToEnglish) {
    // This replaces the valid Turkish file from SetUp. The file exists but does not parse, so the
    // message differs from the one for a file that is not found.
    files.WriteRaw("Turkish", "{not json");
    test::LogCapture logs;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::Turkish);
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Play");
    EXPECT_TRUE(logs.Contains(
        "Localization (Turkish) file \"Editor/Localization.Turkish\" could not be read"));
}

TEST_F(LocalizationLoadingTest, WithoutEnglishTooTextsShowTheirKeys) {
    // German has no file, and with the English one removed the fallback finds nothing either.
    std::filesystem::remove(std::filesystem::path(engine::Resources::AssetsDirectory()) /
                            "Editor/Localization.English.json");
    test::LogCapture logs;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::German);
    EXPECT_TRUE(logs.ContainsExact("Localization (German) file not found; loading English"));
    EXPECT_TRUE(logs.Contains("No readable language file"));
    // The flag is set even though no file could be read; lookups then work on without texts and
    // give back their keys.
    ASSERT_TRUE(LocalizationEditorClasses::initialized);
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "play");
}

// Fixed: every miss was an exception with a symbolised stack trace, tens of milliseconds each,
// for a view that misses its key on every refresh.
TEST_F(LocalizationLoadingTest, AMissingKeyIsReturnedAndWarnedOncePerKey) {
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    // Captured after the load, otherwise the "initialized" line would be counted among the two
    // expected entries.
    test::LogCapture logs;
    for (int lookup = 0; lookup < 3; ++lookup)
        EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("Play"), "Play");  // case
    // Keys are case-sensitive. For "Play" the returned key looks just like the translation of
    // "play", so only the log tells the miss from a hit. Three misses of "Play", one of "Lives"
    // and one hit on "play" make two warnings.
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("Lives"), "Lives");
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Play");
    ASSERT_EQ(logs.Entries().size(), 2u);
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.type, LogType::Warning);
        EXPECT_TRUE(entry.stackTrace.empty()) << entry.stackTrace;
    }
    EXPECT_EQ(logs.Entries()[0].message, "Key :Play not found in localization.");
    EXPECT_EQ(logs.Entries()[1].message, "Key :Lives not found in localization.");
}

TEST_F(LocalizationLoadingTest, AnExplicitLoadReplacesTheTable) {
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Play");
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::Turkish);
    EXPECT_EQ(GetTranslationFromLocalizedTexts::GetLocalizedText("play"), "Oyna");
}

TEST_F(LocalizationLoadingTest, KeyListLoadsTheLanguageWhenNeeded) {
    test::DeviceLocaleScope locale("en_GB.UTF-8");
    // The keys come in the order of the file; sorted, "lives" would be first.
    EXPECT_EQ(LocalizationHelper::LocalizationStrings(),
              (std::vector<std::string>{"play", "lives"}));
    EXPECT_TRUE(LocalizationEditorClasses::EnsureLocalizationIsLoaded());
}

// Localize makes sure the table's own language is loaded, which changes the shared table, but then
// searches its own data: "only" is not in the Turkish file and is still found.
TEST_F(LocalizationLoadingTest, ATableLooksUpInItselfAfterLoadingItsOwnLanguage) {
    LocalizationSingleLanguage table;
    table.language = SystemLanguage::Turkish;
    table.data.Set("only", "here");
    EXPECT_EQ(table.Localize("only"), "here");
    EXPECT_EQ(LocalizationEditorClasses::localization->language, SystemLanguage::Turkish);
}

// The shipped tables: every language file reads cleanly and holds the keys English holds.
TEST(ShippedLanguageFilesTest, EveryFileReadsAndHoldsTheEnglishKeys) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(engine::Resources::AssetsDirectory()) / "Editor";
    // Returns a file's keys as a set, so their order in the file does not matter, and hands the
    // language stored in it back through the reference.
    auto keysOf = [](const fs::path& file, SystemLanguage& language) {
        const auto text = engine::Resources::LoadText("Editor/" + file.stem().string());
        LocalizationSingleLanguage table;
        const auto read = json::DeserializeInto(text.value_or(""), table);
        EXPECT_TRUE(read) << file;
        // The value of a read may be looked at only if the read succeeded. The check above does
        // not stop the test, so this condition is needed.
        if (read) {
            EXPECT_TRUE(read.Value().warnings.empty()) << file;
        }
        language = table.language;
        const auto keys = table.Keys();
        return std::set<std::string>(keys.begin(), keys.end());
    };
    SystemLanguage english{};
    const auto englishKeys = keysOf(folder / "Localization.English.json", english);
    EXPECT_EQ(english, SystemLanguage::English);
    for (const char* key : {"d", "h", "m", "s", "Day"})
        EXPECT_TRUE(englishKeys.contains(key)) << key;

    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();  // Localization.Turkish
        // Other files in the folder are passed over and not counted.
        if (!stem.starts_with("Localization.")) continue;
        ++files;
        SystemLanguage language{};
        // The sets must be equal, so a key that English lacks fails just like a missing one.
        EXPECT_EQ(keysOf(entry.path(), language), englishKeys) << stem;
        // The language stored in the file must match the file's name: "Localization.Turkish"
        // without its first 13 characters leaves "Turkish".
        EXPECT_EQ(SystemLanguageName(language), stem.substr(std::string("Localization.").size()));
    }
    EXPECT_GE(files, 1);
}

}  // namespace
}  // namespace pev
