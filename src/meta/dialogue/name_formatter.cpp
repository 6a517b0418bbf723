/*
 * Builds a displayable speaker name by splitting the raw name at its capitals and then putting a
 * dot after a leading title.
 */
#include "meta/dialogue/name_formatter.h"

namespace pev {

std::string NameFormatter::SplitCamelCase(const std::string& name) {
    std::string spaced;
    spaced.reserve(name.size() + 4);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && c >= 'A' && c <= 'Z') spaced.push_back(' ');
        spaced.push_back(c);
    }
    return spaced;
}

std::string NameFormatter::FormatSpeakerName(const std::string& rawName) const {
    if (rawName.empty()) return {};
    const std::string spaced = SplitCamelCase(rawName);
    for (const auto& title : titles) {
        const std::string opening = title + " ";
        // "MrsHoney" is split to "Mrs Honey"; "Mr " does not match, "Mrs " does, giving "Mrs.
        // Honey". A bare "Dr" has no space after it and stays as it is.
        if (spaced.rfind(opening, 0) == 0) return title + ". " + spaced.substr(opening.size());
    }
    return spaced;
}

}  // namespace pev
