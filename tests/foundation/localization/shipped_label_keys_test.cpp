// The code-built labels' keys in the shipped tables: every language has its own text, and the
// languages written in other scripts never fall back to the English word.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/system_language.h"
#include "support/log_capture.h"

namespace pev {
namespace {

// A lookup that misses returns its key, so a text that differs from the key proves that the table
// has an entry for it.
TEST(ShippedLabelKeysTest, PagerTabsAndDecorationButtonsAreTranslatedInEveryTable) {
    const char* keys[] = {"BottomBar_Shop", "BottomBar_Map", "BottomBar_Rooms",
                          "Decoration_Decorate", "Decoration_Home"};
    // The flag marks languages whose text must also differ from the English one. Languages in
    // Latin script may share a word with English, so for them equality is accepted.
    const std::pair<SystemLanguage, bool> languages[] = {
        {SystemLanguage::Arabic, true},   {SystemLanguage::Chinese, true},
        {SystemLanguage::French, false},  {SystemLanguage::German, false},
        {SystemLanguage::Italian, false}, {SystemLanguage::Japanese, true},
        {SystemLanguage::Korean, true},   {SystemLanguage::Portuguese, false},
        {SystemLanguage::Russian, true},  {SystemLanguage::Spanish, false},
        {SystemLanguage::Turkish, false}};
    // One capture spans all the loads. A language without a file would fall back to English and
    // could pass the text checks where the flag is false; the error it logs fails the count at the
    // end.
    test::LogCapture logs;
    LocalizationEditorClasses::LoadLocalization(SystemLanguage::English);
    std::string english[std::size(keys)];
    for (std::size_t k = 0; k < std::size(keys); ++k) {
        // Kept as own strings, because each later load replaces the table.
        english[k] = GetTranslationFromLocalizedTexts::GetLocalizedText(keys[k]);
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
    // The table is static, so it is dropped here to keep the last language from reaching tests
    // that run later.
    LocalizationEditorClasses::Unload();
}

}  // namespace
}  // namespace pev
