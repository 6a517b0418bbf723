/*
 * Lists the keys of the shared table; the first call may therefore read a language file and write
 * to the log.
 */
#include "foundation/localization/localized_behaviour.h"

#include "foundation/localization/localization_editor_classes.h"

namespace pev {

std::vector<std::string> LocalizationHelper::LocalizationStrings() {
    if (!LocalizationEditorClasses::EnsureLocalizationIsLoaded()) return {};
    return LocalizationEditorClasses::localization->Keys();
}

}  // namespace pev
