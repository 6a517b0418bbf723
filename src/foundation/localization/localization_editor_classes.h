#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/localization/localization_single_language.h"
#include "foundation/localization/system_language.h"

namespace pev {

// The loaded language, process-wide: loaded by the first lookup or key list, replaced only
// by an explicit LoadLocalization(language). Main thread only.
struct LocalizationEditorClasses {
    static constexpr std::string_view kResourcePathFormat = "Editor/Localization.{0}";
    static constexpr std::string_view kFileNotFoundFormat =
        "Localization ({0}) file not found; loading {1}";
    static constexpr std::string_view kInitializedMessage = "Localization initialized";

    static inline bool initialized = false;
    static inline std::shared_ptr<LocalizationSingleLanguage> localization;

    // The device's language.
    static void LoadLocalization();
    // Chinese variants load "Chinese"; a language without a file logs the not-found error and
    // loads English. Should English be missing or unreadable too, an empty table is loaded
    // (every lookup then shows its key) after an error log.
    static void LoadLocalization(SystemLanguage language);
    // Loads the device's language unless one is loaded; true when a language is loaded.
    static bool EnsureLocalizationIsLoaded();
    // Forgets the loaded language, so the next lookup loads the device's again (tests).
    static void Unload();

    static std::string ResourcePath(SystemLanguage language);
    // Chinese, simplified and traditional Chinese are all Chinese; others stay as they are.
    static SystemLanguage MergeChineseVariants(SystemLanguage language);
};

}  // namespace pev
