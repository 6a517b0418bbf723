/*
 * Holds a translation table: a list of languages that fixes the columns, and rows with a key and
 * one text per column. A dictionary is built from the rows on first use and answers the lookups,
 * while added rows go into both. A lookup turns the language into a column, then reads that column
 * of the key's row; a missing key or column is logged and gives a not-found text. Tables can also
 * be merged and compared by key.
 */
#include "foundation/localization/localization_class.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/localization/localization_editor_classes.h"
#include "platform/base/composite_format.h"
#include "platform/base/text_util.h"
#include "platform/engine/application.h"
#include "platform/engine/debug.h"

namespace pev {

// The key is stored trimmed, while the lookups use the key exactly as the caller passes it.
LocalizationStringList::LocalizationStringList(std::string key, std::vector<std::string> item)
    : key(text::Trim(key)), item(std::move(item)) {}

// Rows are equal when their keys are; the texts are not compared.
bool operator==(const LocalizationStringList& a, const LocalizationStringList& b) {
    return text::Equals(a.key, b.key, text::StringComparison::InvariantCulture);
}

LocalizationClass::LocalizationClass(std::vector<SystemLanguage> languagesEnumList,
                                     std::vector<LocalizationStringList> localizationItems)
    : languagesEnumList(std::move(languagesEnumList)),
      localizationItems(std::move(localizationItems)) {}

const Dictionary<std::string, std::vector<std::string>>& LocalizationClass::Data() {
    EnsureInitialized();
    return *_data;
}

void LocalizationClass::EnsureInitialized() {
    // The dictionary is built once, so a row added afterwards has to be set in it as well, as
    // AddLineToLocalization does.
    if (_data) return;
    _data.emplace();
    // Rows are set in list order, so for a repeated key the last row counts.
    for (const auto& row : localizationItems) _data->Set(row.key, row.item);
    if (engine::Application::isPlaying()) {
        engine::Debug::Log(
            Format("Localization dictionary initialized with {0} keys.", _data->Count()));
    }
}

std::vector<std::string> LocalizationClass::Keys() {
    return Data().Keys();
}

std::vector<std::vector<std::string>> LocalizationClass::ValuesAll() {
    return Data().Values();
}

SystemLanguage LocalizationClass::MergeChineseVariants(SystemLanguage language) {
    return LocalizationEditorClasses::MergeChineseVariants(language);
}

// Falls back to the English column, and to -1 when there is none either. With the columns German
// and English, a request for French gives 1.
int LocalizationClass::GetLanguageIndex(SystemLanguage language) const {
    auto indexOf = [this](SystemLanguage wanted) {
        const auto it = std::find(languagesEnumList.begin(), languagesEnumList.end(), wanted);
        return it == languagesEnumList.end() ? -1
                                             : static_cast<int>(it - languagesEnumList.begin());
    };
    const int index = indexOf(MergeChineseVariants(language));
    return index >= 0 ? index : indexOf(SystemLanguage::English);
}

int LocalizationClass::LanguageIndex() {
    // -1 stands for a column not yet found. A found column is reused by later calls, while a
    // failed search is repeated on each call.
    if (_languageIndex == -1) _languageIndex = GetLanguageIndex(DeviceLanguage::Current());
    return _languageIndex;
}

std::string LocalizationClass::GetLocalizedString(const std::string& textKey) {
    LocalizationEditorClasses::EnsureLocalizationIsLoaded();
    return TextInColumn(textKey, LanguageIndex(), DeviceLanguage::Current());
}

std::string LocalizationClass::GetLocalizedString(const std::string& textKey,
                                                  SystemLanguage language) {
    LocalizationEditorClasses::EnsureLocalizationIsLoaded();
    // The column is worked out afresh for the given language, leaving the stored device column
    // alone.
    return TextInColumn(textKey, GetLanguageIndex(language), language);
}

std::string LocalizationClass::TextInColumn(const std::string& textKey, int column,
                                            SystemLanguage language) {
    const std::string notFound = Format(kTextNotFoundFormat, textKey);
    const std::vector<std::string>* texts = Data().Find(textKey);
    if (!texts) {
        engine::Debug::LogError("Key not found: \"" + textKey + "\"");
        return notFound;
    }
    // Catches both the -1 of a language without a column and a row that holds fewer texts than
    // there are languages.
    if (column < 0 || static_cast<std::size_t>(column) >= texts->size()) {
        engine::Debug::LogError(
            Format("Key \"{0}\" has no text for {1}", textKey, SystemLanguageName(language)));
        return notFound;
    }
    return (*texts)[static_cast<std::size_t>(column)];
}

void LocalizationClass::ParseAddLanguages(const std::vector<std::string>& strings) {
    for (const auto& name : strings) {
        const auto language = ParseSystemLanguage(text::Trim(name), true);
        // Names before the unknown one have already been added when this throws.
        if (!language) throw std::invalid_argument("Failed to parse language: " + name);
        languagesEnumList.push_back(*language);
    }
}

void LocalizationClass::AddLineToLocalization(const std::string& key,
                                              const std::vector<std::string>& texts) {
    // The first line given to a table without languages is its header: the key is ignored, and the
    // texts "English" and "German" become columns 0 and 1.
    if (languagesEnumList.empty()) {
        ParseAddLanguages(texts);
        return;
    }
    localizationItems.emplace_back(key, texts);
    // If the dictionary is first built here, it already includes the new row and the next line
    // only repeats it. If it existed before, the next line is what adds the row. The key is taken
    // from the stored row because that one is trimmed.
    EnsureInitialized();
    _data->Set(localizationItems.back().key, texts);
}

void LocalizationClass::Combine(const LocalizationClass* otherLocalization) {
    if (!otherLocalization) return;
    // Rows of a table without columns would be read as its header.
    if (languagesEnumList.empty()) languagesEnumList = otherLocalization->languagesEnumList;
    // The copy is needed because Data() may build the dictionary and so cannot be called on a
    // const table. It also keeps the loop valid when a table is combined with itself.
    LocalizationClass other = *otherLocalization;
    // For a key in both tables the other's texts win. Texts keep their column positions, so both
    // tables must list their languages in the same order.
    for (const auto& [key, texts] : other.Data()) AddLineToLocalization(key, texts);
}

// Changes are seen from this table towards the other. If this one has a and b, and the other has c
// and a different b, then c is added, a removed and b modified.
LocalizationChangeSet LocalizationClass::Compare(LocalizationClass& other) {
    LocalizationChangeSet changes;
    const auto& mine = Data();
    const auto& theirs = other.Data();
    for (const auto& [key, texts] : theirs) {
        if (!mine.ContainsKey(key)) changes.AddedKeys.push_back(key);
    }
    for (const auto& [key, texts] : mine) {
        const auto* otherTexts = theirs.Find(key);
        if (!otherTexts) {
            changes.RemovedKeys.push_back(key);
        } else if (*otherTexts != texts) {
            changes.ModifiedKeys.push_back(key);
        }
    }
    return changes;
}

// Compares keys and texts only: the language lists and the order of the rows play no part.
bool LocalizationClass::Equals(LocalizationClass& other) {
    const auto changes = Compare(other);
    return changes.AddedKeys.empty() && changes.RemovedKeys.empty() && changes.ModifiedKeys.empty();
}

}  // namespace pev
