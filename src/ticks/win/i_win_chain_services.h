#pragma once

#include <cstdint>
#include <string>

namespace pev {

// What the win chain needs of subsystems later in the layering; each binds its own adapter.

// The life system: gives lives back, capped at the life limit.
class ILifeAdder {
  public:
    virtual ~ILifeAdder() = default;
    virtual void AddLife(std::int64_t amount, bool updateUI, const std::string& source,
                         bool triggerEarnEvent) = 0;
};

// The daily event's counter of this level, as the win chain and the level-design report
// read it.
class IDailyEventGameplayData {
  public:
    virtual ~IDailyEventGameplayData() = default;
    virtual std::int32_t EventItemCollectCount() const = 0;
    // Hands the level's count to the running event's temporary progress.
    virtual void SetDailyEventData() = 0;
};

}  // namespace pev
