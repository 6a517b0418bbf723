#include "foundation/localization/get_translation_from_localized_texts.h"

#include "foundation/localization/localization_editor_classes.h"

namespace pev {

std::string GetTranslationFromLocalizedTexts::GetLocalizedText(const std::string& referenceText) {
    LocalizationEditorClasses::EnsureLocalizationIsLoaded();
    // Held while the lookup runs, so a reload inside it cannot free the table under it.
    const auto table = LocalizationEditorClasses::localization;
    return table->Localize(referenceText);
}

}  // namespace pev
