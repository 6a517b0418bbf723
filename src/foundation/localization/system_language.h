#pragma once

#include <optional>
#include <string_view>

namespace pev {

// The device languages, numbered in this order; the names are the suffixes of the language
// files ("Editor/Localization.English").
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// "English"; a number outside the list gives "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name, bool ignoreCase);

struct DeviceLanguage {
    // The language of a POSIX locale name such as "tr_TR.UTF-8", "pt_BR", "zh_TW" or
    // "sr_RS@latin" (also with '-' as in "zh-Hant"). "C", "POSIX" and an empty name are
    // English; a language the list lacks is Unknown.
    static SystemLanguage FromLocale(std::string_view locale);
    // The device's language: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
    // empty, English when none is.
    static SystemLanguage Current();
};

}  // namespace pev
