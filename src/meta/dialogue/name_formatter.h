#pragma once

#include <string>
#include <vector>

#include "platform/engine/data_asset.h"

namespace pev {

// Turns a speaker's camel-case name into the name plate's text: "GrandmaRose" reads
// "Grandma Rose", and a leading title gets its dot ("DrOwl" reads "Dr. Owl").
class NameFormatter : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "NameFormatter";
    static constexpr const char* kDefaultAsset = "dialogue/NameFormatter";
    // What the pattern does: a space before every capital that does not open the name.
    static constexpr const char* kSplitPattern = "(?<!^)(?=[A-Z])";

    // Tried in order; "Mrs" never reads as "Mr" because the title must end at a space.
    std::vector<std::string> titles = {"Dr", "Mr", "Mrs", "Ms", "Prof"};

    std::string FormatSpeakerName(const std::string& rawName) const;

    // The pattern's replacement with " ", written out (capitals are ASCII, so a UTF-8 name
    // is never cut inside a character).
    static std::string SplitCamelCase(const std::string& name);
};

}  // namespace pev
