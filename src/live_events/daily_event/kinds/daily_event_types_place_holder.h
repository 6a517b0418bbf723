#pragma once

#include <string>

#include "foundation/collections/serialized_dictionary.h"
#include "live_events/daily_event/data/daily_event_event_data.h"
#include "platform/engine/data_asset.h"
#include "platform/engine/ref.h"
#include "ticks/level_end/i_level_end_services.h"

namespace pev {

// The kinds catalogue: the schedule's kind names to their kind assets. "blank" leads to the
// kind of the empty event.
class DailyEventTypesPlaceHolder : public engine::DataAsset {
  public:
    static constexpr const char* kTypeName = "DailyEventTypesPlaceHolder";
    static constexpr const char* kAssetName = "live_events/DailyEventTypesPlaceHolder";

    class EventTypesDictionary
        : public SerializedDictionary<std::string, engine::Ref<DailyEventType>> {};

    EventTypesDictionary EventTypes;

    // The kind stored under the name (ordinal); nullptr when there is none.
    DailyEventType* GetEventObjectAsString(const std::string& eventName) const;
    DailyEventType* GetEventObjectAsEventType(const daily_event::Event& event) const;
};

}  // namespace pev
