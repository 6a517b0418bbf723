#pragma once

#include "platform/base/event.h"

namespace pev {

// Whether the device can reach the internet right now, and a report of every change.
class INetworkConnectionChecker {
  public:
    virtual ~INetworkConnectionChecker() = default;

    // Raised with the new state on every change. Subscribe here; only the checker raises it.
    virtual EventSink<bool> CanConnectChanged() = 0;
    virtual bool CanConnect() = 0;
};

}  // namespace pev
