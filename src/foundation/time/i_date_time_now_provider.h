#pragma once

#include <cstdint>

#include "platform/base/date_time.h"

namespace pev {

// Where every timed rule of the game reads "now".
class IDateTimeNowProvider {
  public:
    virtual ~IDateTimeNowProvider() = default;
    // Whole Unix seconds of UtcNow.
    virtual std::int64_t UtcNowTimestamp() const = 0;
    virtual DateTime UtcNow() const = 0;  // kind Utc
    virtual DateTime Now() const = 0;     // kind Local
    virtual DateTime Today() const = 0;   // the local date at midnight
    virtual bool IsUsingNetworkTime() const = 0;
};

}  // namespace pev
