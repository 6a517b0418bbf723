#pragma once

#include <string>
#include <string_view>

namespace pev {

// Maps a consumable name to the name the analytics events use for it.
class ConsumableEventNameGetter {
  public:
    // The analytics name, or the empty string for a name without one (exact match only).
    static std::string GetConsumableItemEventName(std::string_view consumableName);
};

}  // namespace pev
