// The code-built labels' keys in the shipped tables: every language has its own text, and the
// languages written in other scripts never fall back to the English word.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/system_language.h"
#include "platform/engine/resources.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// Loads the English table first as the yardstick, then each other table in turn, and compares the
// texts of five fixed keys.
TEST(ShippedLabelKeysTest, PagerTabsAndDecorationButtonsAreTranslatedInEveryTable) {
    const char* keys[] = {"BottomBar_Shop", "BottomBar_Map", "BottomBar_Rooms",
                          "Decoration_Decorate", "Decoration_Home"};
    // The flag marks a language written in another script. The others may rightly share a word
    // with English, so for them a text equal to the English one is accepted.
    const std::pair<SystemLanguage, bool> languages[] = {
        {SystemLanguage::Arabic, true},   {SystemLanguage::Chinese, true},
        {SystemLanguage::French, false},  {SystemLanguage::German, false},
        {SystemLanguage::Italian, false}, {SystemLanguage::Japanese, true},
        {SystemLanguage::Korean, true},   {SystemLanguage::Portuguese, false},
        {SystemLanguage::Russian, true},  {SystemLanguage::Spanish, false},
        {SystemLanguage::Turkish, false}};
    // Opened before the first load, so errors raised while loading any of the tables are counted
    // at the end.
    test::LogCapture logs;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    // Copied out now, because lookups answer from the language loaded last.
    std::string english[std::size(keys)];
    for (std::size_t k = 0; k < std::size(keys); ++k) {
        english[k] = GetTranslationFromLocalizedTexts::GetLocalizedText(keys[k]);
        // A text equal to its key counts as untranslated, in English as in the other tables.
        EXPECT_NE(english[k], keys[k]);
    }
    for (const auto& [language, otherScript] : languages) {
        LocalizationEditorClasses::LoadLocalization(language);
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            const std::string text = GetTranslationFromLocalizedTexts::GetLocalizedText(keys[k]);
            EXPECT_FALSE(text.empty()) << keys[k] << " " << static_cast<int>(language);
            EXPECT_NE(text, keys[k]) << static_cast<int>(language);
            if (otherScript) {
                EXPECT_NE(text, english[k]) << keys[k] << " " << static_cast<int>(language);
            }
        }
    }
    EXPECT_EQ(logs.Count(engine::LogType::Error), 0);
    LocalizationEditorClasses::Unload();
}

// Every key a shipped asset's label names is in every table, and a language written in
// another script shows its own text for it, never the English one.
TEST(ShippedLabelKeysTest, EveryAssetLabelsKeyHasItsOwnTextInEveryLanguage) {
    namespace fs = std::filesystem;
    // The keys are gathered from the asset files themselves, so a label added to an asset is
    // covered without a change here.
    const fs::path assets = engine::Resources::AssetsDirectory();
    // Group 1 is the key: "localizedTextKey": "Label_OK" gives Label_OK. The group needs at least
    // one character, so a label with an empty key is passed over.
    const std::regex named("\"localizedTextKey\"\\s*:\\s*\"([^\"]+)\"");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Looks at the direct parent folder's name, which leaves out the JSON files lying in an
        // "Editor" folder.
        if (entry.path().parent_path().filename() == "Editor") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named local that outlives
        // the loop. Holding the whole file also lets a match span a line break.
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), named), end; it != end; ++it)
            keys.insert((*it)[1]);
    }
    // With no keys found, the loops below would pass without checking anything. Stopping here is
    // before any table is loaded, so there is nothing to unload.
    ASSERT_GT(keys.size(), 50u) << "the shipped labels carry their keys";
    // Words these scripts write in Latin letters too.
    const std::set<std::string> shared = {"OK", "ok", "Go"};
    test::LogCapture logs;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    std::map<std::string, std::string> english;
    for (const std::string& key : keys) {
        english[key] = GetTranslationFromLocalizedTexts::GetLocalizedText(key);
    }
    for (SystemLanguage language :
         {SystemLanguage::Arabic, SystemLanguage::Chinese, SystemLanguage::Japanese,
          SystemLanguage::Korean, SystemLanguage::Russian, SystemLanguage::French,
          SystemLanguage::German, SystemLanguage::Italian, SystemLanguage::Portuguese,
          SystemLanguage::Spanish, SystemLanguage::Turkish}) {
        const bool otherScript =
            language == SystemLanguage::Arabic || language == SystemLanguage::Chinese ||
            language == SystemLanguage::Japanese || language == SystemLanguage::Korean ||
            language == SystemLanguage::Russian;
        LocalizationEditorClasses::LoadLocalization(language);
        for (const std::string& key : keys) {
            const std::string text = GetTranslationFromLocalizedTexts::GetLocalizedText(key);
            EXPECT_FALSE(text.empty()) << key << " in " << SystemLanguageName(language);
            // The exemption goes by the English text, not the key: each key whose English text is
            // "OK" is let off, whatever the key is called.
            if (otherScript && !shared.count(english[key])) {
                EXPECT_NE(text, english[key])
                    << key << " is English in " << SystemLanguageName(language);
            }
        }
    }
    // A key a table lacks is warned about.
    EXPECT_EQ(logs.Count(engine::LogType::Error) + logs.Count(engine::LogType::Warning), 0)
        << ::testing::PrintToString(logs.Messages());
    LocalizationEditorClasses::Unload();
}

// A text the English table holds in words is never shown in English by the languages written
// in other scripts, whether an asset or the code draws it: each names the keys still English.
TEST(ShippedLabelKeysTest, EveryWordedEnglishTextHasItsOwnTextInTheOtherScripts) {
    // The same by nature: Japanese buttons say "OK" in Latin letters.
    const std::set<std::pair<SystemLanguage, std::string>> sameByNature = {
        {SystemLanguage::Japanese, "Label_OK"}};
    test::LogCapture logs;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    // The loop below reads the keys through this pointer, so the test stops here if no table was
    // loaded.
    ASSERT_TRUE(LocalizationEditorClasses::localization);
    std::map<std::string, std::string> worded;
    // Goes through the table's own keys, so texts drawn by code are covered as well as those named
    // in assets. The texts are copied, since the loads below replace the table.
    for (const std::string& key : LocalizationEditorClasses::localization->Keys()) {
        std::string text = GetTranslationFromLocalizedTexts::GetLocalizedText(key);
        // Only A to Z in either case count as letters. A text of digits and signs, such as "100%",
        // has none and may stay the same in every language.
        const bool hasLetters = std::any_of(text.begin(), text.end(), [](unsigned char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
        if (hasLetters) worded.emplace(key, std::move(text));
    }
    ASSERT_GT(worded.size(), 300u) << "the English table is loaded whole";
    for (SystemLanguage language :
         {SystemLanguage::Arabic, SystemLanguage::Chinese, SystemLanguage::Japanese,
          SystemLanguage::Korean, SystemLanguage::Russian}) {
        LocalizationEditorClasses::LoadLocalization(language);
        // Collected rather than checked one by one, so a single failure per language lists all the
        // keys concerned.
        std::vector<std::string> stillEnglish;
        for (const auto& [key, english] : worded) {
            // The exemption holds for the pair: Label_OK may match English in Japanese, but not in
            // the other four languages.
            if (sameByNature.count({language, key})) continue;
            if (GetTranslationFromLocalizedTexts::GetLocalizedText(key) == english)
                stillEnglish.push_back(key);
        }
        EXPECT_TRUE(stillEnglish.empty()) << SystemLanguageName(language) << " shows English for "
                                          << ::testing::PrintToString(stillEnglish);
    }
    // The comparison above looks just for English text; a key lacking from a table shows up here
    // through its warning.
    EXPECT_EQ(logs.Count(engine::LogType::Error) + logs.Count(engine::LogType::Warning), 0)
        << ::testing::PrintToString(logs.Messages());
    // Leaves no language loaded for the tests that run afterwards.
    LocalizationEditorClasses::Unload();
}

}  // namespace
}  // namespace pev
