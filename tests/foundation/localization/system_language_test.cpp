/*
 * Checks how the device language is found and how languages convert to and from names.
 * DeviceLanguage::FromLocale maps one locale name, and Current feeds it from the environment. The
 * tests are tables of inputs and expected languages, with no state kept between rows.
 */
#include "foundation/localization/system_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "language_files_scope.h"

namespace pev {
namespace {

TEST(DeviceLanguageTest, LanguageOfALocaleName) {
    struct Case {
        const char* locale;
        SystemLanguage expected;
    };
    // Encoding, region and modifier are ignored for most rows, but Chinese depends on them: TW, HK
    // and Hant give the traditional variant, CN and Hans the simplified one, and a bare "zh" stays
    // Chinese. An empty name, "C" and "POSIX" mean English, whereas an unrecognised code gives
    // Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"tr_TR.UTF-8", SystemLanguage::Turkish},
        {"pt_BR", SystemLanguage::Portuguese},
        {"de", SystemLanguage::German},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hi_IN", SystemLanguage::Hindi},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-Hans-SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.expected) << c.locale;
    }
}

TEST(DeviceLanguageTest, EnvironmentOrderWithEnglishLast) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE", "tr_TR", SystemLanguage::French},
        {"", "de_DE", "tr_TR", SystemLanguage::German},  // an empty variable does not count
        {std::nullopt, std::nullopt, "tr_TR", SystemLanguage::Turkish},
        {std::nullopt, std::nullopt, std::nullopt, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        // All three variables are controlled in every row, so settings of the machine cannot leak
        // in. The first one that is not empty wins, in the order LC_ALL, LC_MESSAGES, LANG.
        test::EnvironmentScope all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang);
        EXPECT_EQ(DeviceLanguage::Current(), c.expected) << c.all.value_or("-");
    }
}

TEST(SystemLanguageTest, NamesAndNumbers) {
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    // The number is pinned because language files carry the language as an integer; renumbering
    // would make existing files name another language.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    // A number outside the enumeration still gets a name.
    EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(99)), "Unknown");
    // The second argument makes the comparison ignore case; without it "turkish" does not match.
    EXPECT_EQ(ParseSystemLanguage("turkish", true), SystemLanguage::Turkish);
    EXPECT_EQ(ParseSystemLanguage("turkish", false), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage("Klingon", true), std::nullopt);
}

}  // namespace
}  // namespace pev
