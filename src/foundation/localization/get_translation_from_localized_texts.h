#pragma once

#include <string>

#include "platform/engine/behaviour.h"

namespace pev {

// The lookup every screen and feature calls. A component class only by descent; its content
// is the static lookup.
class GetTranslationFromLocalizedTexts : public engine::Behaviour {
  public:
    // The text of the key in the current language (loading the device's language on first
    // use), or the key itself when the language lacks it (logged).
    static std::string GetLocalizedText(const std::string& referenceText);
};

}  // namespace pev
