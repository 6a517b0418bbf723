#pragma once

#include <optional>
#include <string>

namespace pev {

// What the spawner needs of the daily event, which sits later in the layering: the kind name
// the level's event items carry, or none while no event is open (then none spawn).
class IDailyEventItemKindProvider {
  public:
    virtual ~IDailyEventItemKindProvider() = default;
    virtual std::optional<std::string> CurrentDailyEventItemKind() const = 0;
};

}  // namespace pev
