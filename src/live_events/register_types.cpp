#include "live_events/register_types.h"

namespace pev {

void RegisterLiveEventsTypes() {
    // The schedule and the daily event's data are plain services and JSON documents: nothing
    // for templates or data assets to create yet.
}

}  // namespace pev
