#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "startup/signals/event_lists_data.h"

namespace pev {

// The names the analytics service predefines for the level-start event and the level and
// level-name parameters; every producer uses these, never its own spelling.
namespace AnalyticsNames {
inline constexpr const char* kLevelStartEvent = "level_start";
inline constexpr const char* kLevelParameter = "level";
inline constexpr const char* kLevelNameParameter = "level_name";
}  // namespace AnalyticsNames

// One analytics or attribution report, read-only once built. A token event (attribution)
// carries a token and maybe revenue, and shares EventListsData::Empty; a named event carries
// its name and its parameter lists. The lists belong to the producer: a sink reads them while
// it sends and keeps nothing.
class EventData {
  public:
    using StringList = std::vector<std::pair<std::string, std::string>>;
    using LongList = std::vector<std::pair<std::string, std::int64_t>>;
    using DoubleList = std::vector<std::pair<std::string, double>>;

    explicit EventData(std::string token);
    EventData(std::string token, double localizedPrice, std::string isoCurrencyCode);
    EventData(std::string eventName, StringList parameters, LongList longParameters,
              DoubleList doubleParameters);
    // Keeps the given lists object itself; it may be null.
    EventData(std::string eventName, std::shared_ptr<const EventListsData> eventListsData);

    const std::string& Token() const { return token_; }
    const std::string& IsoCurrencyCode() const { return isoCurrencyCode_; }
    double LocalizedPrice() const { return localizedPrice_; }
    const std::string& EventName() const { return eventName_; }
    // Null only for a named event built from no lists.
    const EventListsData* GetEventListsData() const { return lists_.get(); }

  private:
    std::string token_;
    std::string isoCurrencyCode_;
    double localizedPrice_ = 0.0;
    std::string eventName_;
    std::shared_ptr<const EventListsData> lists_;
};

// One analytics back end. The one bound without an id is the default back end, which sends
// the name with every parameter; SendEvent returns once the event is passed on or dropped.
class IAnalyticsEvent {
  public:
    virtual ~IAnalyticsEvent() = default;
    virtual void SendEvent(const EventData& eventData) = 0;
};

}  // namespace pev
