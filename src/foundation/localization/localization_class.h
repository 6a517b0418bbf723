#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/collections/dictionary.h"
#include "foundation/localization/system_language.h"
#include "platform/base/json_fields.h"

namespace pev {

// One row of the multi-language table: a key (trimmed) and its texts, one per column. Rows
// are equal, and hash, by key; they sort by ordinal key order.
struct LocalizationStringList {
    std::string key;
    std::vector<std::string> item;

    LocalizationStringList() = default;
    LocalizationStringList(std::string key, std::vector<std::string> item);

    friend bool operator==(const LocalizationStringList& a, const LocalizationStringList& b);
    friend bool operator<(const LocalizationStringList& a, const LocalizationStringList& b) {
        return a.key < b.key;
    }

    PEV_JSON_FIELDS(LocalizationStringList, key, item)
};

struct LocalizationChangeSet {
    std::vector<std::string> AddedKeys;
    std::vector<std::string> RemovedKeys;
    std::vector<std::string> ModifiedKeys;
};

// The multi-language table of the translation tools (the running game reads one language at
// a time through LocalizationEditorClasses): columns of languages and rows of texts.
class LocalizationClass {
  public:
    static constexpr const char* kTextNotFoundFormat = "TEXT_NOT_FOUND ({0})";

    LocalizationClass() = default;
    LocalizationClass(std::vector<SystemLanguage> languagesEnumList,
                      std::vector<LocalizationStringList> localizationItems);

    // Key to texts, built on first use from the rows in order (a later row replaces an
    // earlier one with the same key); the build logs
    // "Localization dictionary initialized with {0} keys.".
    const Dictionary<std::string, std::vector<std::string>>& Data();
    std::vector<std::string> Keys();
    std::vector<std::vector<std::string>> ValuesAll();
    const std::vector<SystemLanguage>& Languages() const { return languagesEnumList; }
    const std::vector<LocalizationStringList>& Items() const { return localizationItems; }

    // The column of the device's language, worked out once.
    int LanguageIndex();
    // The column of the merged language, else English's; -1 when neither is a column.
    int GetLanguageIndex(SystemLanguage language) const;

    // The key's text in the language's column (the device's language without one), after
    // making sure the game's single-language table is loaded. A missing key logs
    // "Key not found: \"<key>\"" and gives "TEXT_NOT_FOUND (<key>)"; so does a row without a
    // text in that column (with its own error line).
    std::string GetLocalizedString(const std::string& textKey);
    std::string GetLocalizedString(const std::string& textKey, SystemLanguage language);
    std::string operator[](const std::string& textKey) { return GetLocalizedString(textKey); }

    // An import row: while the table has no columns, the row is the header and each text a
    // language name (any case); a name that does not parse throws std::invalid_argument
    // ("Failed to parse language: " + text). Later rows are stored under their trimmed key.
    void AddLineToLocalization(const std::string& key, const std::vector<std::string>& texts);
    // Adds the named languages as columns (the header row's rule).
    void ParseAddLanguages(const std::vector<std::string>& strings);
    // Adds every row of the other table; a table without columns takes the other's first.
    void Combine(const LocalizationClass* otherLocalization);
    // The keys only the other has, those only this one has, and the shared keys whose texts
    // differ in any position.
    LocalizationChangeSet Compare(LocalizationClass& other);
    void EnsureInitialized();
    static SystemLanguage MergeChineseVariants(SystemLanguage language);

    // Same keys, each with the same texts in the same order.
    bool Equals(LocalizationClass& other);

    PEV_JSON_FIELDS(LocalizationClass, languagesEnumList, localizationItems)

  private:
    std::string TextInColumn(const std::string& textKey, int column, SystemLanguage language);

    std::vector<SystemLanguage> languagesEnumList;
    std::vector<LocalizationStringList> localizationItems;
    std::optional<Dictionary<std::string, std::vector<std::string>>> _data;
    int _languageIndex = -1;
};

}  // namespace pev

template <>
struct std::hash<pev::LocalizationStringList> {
    std::size_t operator()(const pev::LocalizationStringList& row) const noexcept {
        return std::hash<std::string>{}(row.key);
    }
};
