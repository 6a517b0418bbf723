#pragma once

#include "startup/initialisation/initialize_system_async.h"
#include "startup/signals/event_data.h"

namespace pev {

// The base of the analytics back ends: a service with an asynchronous start that may be sent
// events at once (what it does with them before it has started is its own rule).
class AnalyticsEventSystem : public InitializeSystemAsync, public virtual IAnalyticsEvent {
  public:
    void SendEvent(const EventData& eventData) override = 0;
};

}  // namespace pev
