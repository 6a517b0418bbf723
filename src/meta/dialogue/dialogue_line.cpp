/*
 * Value equality and hashing for a dialogue line, built on the same four fields so that equal
 * lines hash alike.
 */
#include "meta/dialogue/dialogue_line.h"

#include <functional>

namespace pev {

bool DialogueLine::Equals(const DialogueLine& other) const {
    return Speaker == other.Speaker && SpeakerSprite.Get() == other.SpeakerSprite.Get() &&
           Text == other.Text && DialogueType == other.DialogueType;
}

std::size_t DialogueLine::GetHashCode() const {
    std::size_t hash = std::hash<std::string>{}(Speaker);
    const auto combine = [&hash](std::size_t value) {
        hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    // The sprite is hashed by address, matching Equals, so a hash means nothing outside the
    // running process and must not be saved.
    combine(std::hash<const void*>{}(SpeakerSprite.Get()));
    combine(std::hash<std::string>{}(Text));
    combine(std::hash<std::int32_t>{}(static_cast<std::int32_t>(DialogueType)));
    return hash;
}

}  // namespace pev
