/*
 * Ties component classes and their editable members to the names they are registered under. The
 * names are plain strings, separate from the C++ identifiers, so renaming a member in code leaves
 * its registered name as it was.
 */
#include "foundation/localization/localization_types.h"

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "foundation/localization/localization.h"
#include "foundation/localization/localized_behaviour.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterLocalizationTypes() {
    di::RegisterComponent<Localization>("Localization")
        .Field("localizedTextKey", &Localization::localizedTextKey)
        .Field("formatKey", &Localization::formatKey)
        .Field("format", &Localization::format);
    di::RegisterComponent<GetTranslationFromLocalizedTexts>("GetTranslationFromLocalizedTexts");
    di::RegisterComponent<LocalizationTest>("LocalizationTest");
}

}  // namespace pev
