#pragma once

namespace pev {

// Registers the localisation components with the engine's type registry, so templates and
// scenes can hold them: "Localization" (fields localizedTextKey, formatKey, format),
// "GetTranslationFromLocalizedTexts" and "LocalizationTest". Call once at start-up, before
// assets load; calling again is harmless.
void RegisterLocalizationTypes();

}  // namespace pev
