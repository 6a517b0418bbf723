/*
 * Looks up texts in this object's own data and falls back to the key itself, remembering missed
 * keys per table. The constructor of the nested type copies a plain dictionary pair by pair.
 */
#include "foundation/localization/localization_single_language.h"

#include "foundation/localization/localization_editor_classes.h"
#include "platform/engine/debug.h"

namespace pev {

LocalizationSingleLanguage::Data::Data(const Dictionary<std::string, std::string>& source) {
    for (const auto& [key, value] : source) Set(key, value);
}

std::string LocalizationSingleLanguage::Localize(const std::string& key) const {
    // This fills the shared table, not this one; the lookup below still reads this object's data.
    if (!LocalizationEditorClasses::initialized)
        LocalizationEditorClasses::LoadLocalization(language);
    if (const std::string* text = data.Find(key)) return *text;
    if (missedKeys_.contains(key)) return key;
    missedKeys_.insert(key);
    engine::Debug::LogWarning("Key :" + key + " not found in localization.");
    return key;
}

std::vector<std::string> LocalizationSingleLanguage::Keys() const {
    return data.Keys();
}

std::string LocalizationSingleLanguage::ToString() const {
    return "[" + std::string(SystemLanguageName(language)) + ", " + std::to_string(data.Count()) +
           " keys]";
}

}  // namespace pev
