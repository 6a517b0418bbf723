/*
 * Converts between languages, their names and locale strings. The name table works in both
 * directions by position, while a locale is cut at its first separator and its language code
 * looked up in a second table. Chinese leaves that path, because its result also depends on the
 * script or region after the code. Current feeds the first usable environment variable into the
 * same parser.
 */
#include "foundation/localization/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/base/text_util.h"

namespace pev {

namespace {

// The position is the enum's number, so both lists must change together: English is 10 in each.
// "Unknown" has to stay last, since back() supplies the name for numbers outside the list.
constexpr std::array<std::string_view, 44> kNames{
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// ISO 639 codes (two letters, and the old or three-letter forms locales still use).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sh", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Takes what follows the first separator, such as "Hant_HK" or "TW.UTF-8". The script wins over
// the region: "Hans_HK" gives ChineseSimplified although "hk" alone gives ChineseTraditional.
SystemLanguage ChineseOf(std::string_view rest) {
    // Script first ("Hant", "Hans"), then the region: Taiwan, Hong Kong and Macau write
    // traditional characters.
    const std::string lower = text::ToLowerInvariant(rest);
    if (lower.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (lower.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    // Two letters drop a trailing encoding, so "tw.utf-8" becomes "tw". An empty rest gives an
    // empty region and ends as plain Chinese, as does "utf-8" from "zh.UTF-8".
    const std::string_view region = std::string_view(lower).substr(0, 2);
    if (region == "tw" || region == "hk" || region == "mo")
        return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    // A negative number turns into a very large one here, so the single comparison below covers
    // both ends.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name, bool ignoreCase) {
    const auto comparison =
        ignoreCase ? text::StringComparison::OrdinalIgnoreCase : text::StringComparison::Ordinal;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // "Unknown" is a name in the table too, so it parses to that value rather than to nothing.
        if (text::Equals(kNames[i], name, comparison)) return static_cast<SystemLanguage>(i);
    }
    return std::nullopt;
}

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    locale = text::Trim(locale);
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return SystemLanguage::English;
    }
    // "sr_RS@latin" is cut at 2 and gives "sr". Without a separator the end is npos and substr
    // keeps the whole name.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string code = text::ToLowerInvariant(locale.substr(0, end));
    if (code == "zh") {
        // The npos check matters: npos + 1 wraps to 0, which would pass the code itself on as the
        // region.
        return ChineseOf(end == std::string_view::npos ? std::string_view()
                                                       : locale.substr(end + 1));
    }
    // The whole code must match, so "fil" does not pass for "fi" and comes out as Unknown.
    for (const auto& [known, language] : kCodes) {
        if (code == known) return language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage::Current() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even if its language is not listed: LC_ALL "xx_YY"
        // gives Unknown although LANG may be "de_DE".
        if (value && *value) return FromLocale(value);
    }
    return SystemLanguage::English;
}

}  // namespace pev
