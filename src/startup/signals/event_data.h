#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/analytics.h"
#include "startup/signals/event_lists_data.h"

namespace pev {

// The names the analytics service predefines for the level-start event and the level and
// level-name parameters; every producer uses these, never its own spelling.
namespace AnalyticsNames {
inline constexpr const char* kLevelStartEvent = sdk::IMainAnalytics::kEventLevelStart;
inline constexpr const char* kLevelParameter = sdk::IMainAnalytics::kParameterLevel;
inline constexpr const char* kLevelNameParameter = sdk::IMainAnalytics::kParameterLevelName;
}  // namespace AnalyticsNames

// One analytics or attribution report, read-only once built. A token event (attribution)
// carries a token and maybe revenue, and shares EventListsData::Empty; a named event carries
// its name and its parameter lists. The lists belong to the producer: a sink reads them while
// it sends and keeps nothing.
class EventData {
  public:
    using StringList = EventListsData::StringList;
    using LongList = EventListsData::LongList;
    using DoubleList = EventListsData::DoubleList;

    // One list handed to the named-event constructor: `{}` is an empty list, a braced list
    // or a list its entries, std::nullopt an absent one.
    template <class List>
    class ListArg {
      public:
        ListArg() : list_(List{}) {}
        ListArg(std::nullopt_t) {}                      // NOLINT: implicit by design
        ListArg(List list) : list_(std::move(list)) {}  // NOLINT
        ListArg(std::initializer_list<typename List::value_type> items)  // NOLINT
            : list_(List(items)) {}
        ListArg(std::optional<List> list) : list_(std::move(list)) {}  // NOLINT
        std::optional<List> Take() && { return std::move(list_); }

      private:
        std::optional<List> list_;
    };

    explicit EventData(std::string token);
    EventData(std::string token, double localizedPrice, std::string isoCurrencyCode);
    // New lists holding the given ones as they are; any may be absent (std::nullopt).
    EventData(std::string eventName, ListArg<StringList> parameters,
              ListArg<LongList> longParameters, ListArg<DoubleList> doubleParameters);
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

// One analytics back end, chosen by its binding id: none is the default back end, which sends
// the name with every parameter. SendEvent returns once the event is passed on or dropped;
// nothing is queued. Back ends with attribution tokens expose them through
// IAttributionAnalyticsEvent.
class IAnalyticsEvent {
  public:
    virtual ~IAnalyticsEvent() = default;
    virtual void SendEvent(const EventData& eventData) = 0;
};

}  // namespace pev
