/*
 * Fills one process-wide table from a resource file whose path is built from the language's name.
 * A load goes through a chain: the merged language's file, then the English file, then an empty
 * table, so it ends with a table stored and the flag set. Code that needs texts goes through
 * EnsureLocalizationIsLoaded, which loads just when nothing is there, while a direct
 * LoadLocalization replaces the current table.
 */
#include "foundation/localization/localization_editor_classes.h"

#include <optional>

#include "platform/base/composite_format.h"
#include "platform/base/json_fields.h"
#include "platform/engine/debug.h"
#include "platform/engine/resources.h"

namespace pev {

namespace {

std::string NameOf(SystemLanguage language) {
    return std::string(SystemLanguageName(language));
}

// The table of a language file, or nothing (logged) when the file is absent or unreadable.
std::optional<LocalizationSingleLanguage> ReadLanguageFile(SystemLanguage language,
                                                           bool& fileFound) {
    const std::string path = LocalizationEditorClasses::ResourcePath(language);
    const auto text = engine::Resources::LoadText(path);
    // Set before parsing, so the caller can tell an absent file from an unreadable one, which logs
    // its own error below.
    fileFound = text.has_value();
    if (!text) return std::nullopt;
    LocalizationSingleLanguage table;
    const auto read = json::DeserializeInto(*text, table);
    if (!read) {
        engine::Debug::LogError(Format("Localization ({0}) file \"{1}\" could not be read: {2}",
                                       NameOf(language), path, read.Error()));
        return std::nullopt;
    }
    // Warnings do not reject the table; it is still returned with whatever was read.
    for (const auto& warning : read.Value().warnings) {
        engine::Debug::LogWarning(
            Format("Localization ({0}) file \"{1}\": {2}", NameOf(language), path, warning));
    }
    return table;
}

}  // namespace

std::string LocalizationEditorClasses::ResourcePath(SystemLanguage language) {
    return Format(kResourcePathFormat, NameOf(language));
}

SystemLanguage LocalizationEditorClasses::MergeChineseVariants(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return SystemLanguage::Chinese;
        default:
            return language;
    }
}

void LocalizationEditorClasses::LoadLocalization() {
    LoadLocalization(DeviceLanguage::Current());
}

void LocalizationEditorClasses::LoadLocalization(SystemLanguage language) {
    const SystemLanguage mapped = MergeChineseVariants(language);
    bool found = false;
    auto table = ReadLanguageFile(mapped, found);
    if (!found) {
        // Names the requested language, not the merged one: for ChineseTraditional the file tried
        // was "Editor/Localization.Chinese".
        engine::Debug::LogError(
            Format(kFileNotFoundFormat, NameOf(language), NameOf(SystemLanguage::English)));
    }
    // Also reached when the file exists but could not be read. The English check avoids reading
    // the same file twice.
    if (!table && mapped != SystemLanguage::English) {
        table = ReadLanguageFile(SystemLanguage::English, found);
    }
    if (!table) {
        // The last fallback is gone as well: run on with keys instead of texts.
        engine::Debug::LogError(
            Format("Localization | No readable language file at \"{0}\"; texts show their keys.",
                   ResourcePath(SystemLanguage::English)));
        table.emplace();
        table->language = SystemLanguage::English;
    }
    // A new object replaces the old one, so a holder of the previous pointer keeps the previous
    // table.
    localization = std::make_shared<LocalizationSingleLanguage>(std::move(*table));
    initialized = true;
    engine::Debug::Log(std::string(kInitializedMessage) + localization->ToString());
}

bool LocalizationEditorClasses::EnsureLocalizationIsLoaded() {
    // Both are public and can be changed separately, so both are tested.
    if (!initialized || !localization) LoadLocalization();
    return initialized && localization != nullptr;
}

void LocalizationEditorClasses::Unload() {
    initialized = false;
    localization.reset();
}

}  // namespace pev
