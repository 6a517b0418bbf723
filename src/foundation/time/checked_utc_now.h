#pragma once

#include "foundation/time/i_date_time_now_provider.h"
#include "platform/base/date_time.h"

namespace pev {

// The UTC clock that date windows are tested against. A time outside [2010-01-01,
// 2077-01-01] (the ends included) is logged as an exception and still returned; a clock
// that cannot be read (or none) is logged so and gives the Unix epoch, before every window.
// `ok` tells whether nothing was logged.
struct CheckedUtcNow {
    static constexpr const char* kClockOutOfRange =
        "{0} _dateTimeNowProvider.UtcNow < 2010 or > 2077 Exception";
    static constexpr const char* kClockException = "_dateTimeNowProvider.UtcNow Exception";

    DateTime now;
    bool ok = true;

    static CheckedUtcNow Read(const IDateTimeNowProvider* clock);
};

}  // namespace pev
